#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `m_radius` metres centred at `m_center` in the object's local space. The radius
/// is scaled by the largest axis of the transform's scale.
class SphereCollider : public Collider {
  PF_COMPONENT(SphereCollider, Collider)

 public:
  Vector3 GetCenter() const { return m_center; }
  void SetCenter(const Vector3& center);
  float GetRadius() const { return m_radius; }
  void SetRadius(float radius);

  bool DescribeShape(PhysicsShape& shape) const override;

 private:
  Vector3 m_center;
  float m_radius = 0.5f;
};

}  // namespace engine
