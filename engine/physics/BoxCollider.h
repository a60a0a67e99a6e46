#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `m_size` metres (scaled by the transform) centred at `m_center` in the object's
/// local space.
class BoxCollider : public Collider {
  PF_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 GetCenter() const { return m_center; }
  void SetCenter(const Vector3& center);
  Vector3 GetSize() const { return m_size; }
  /// Negative sizes count as their magnitude.
  void SetSize(const Vector3& size);

  bool DescribeShape(PhysicsShape& shape) const override;

 private:
  Vector3 m_center;
  Vector3 m_size = Vector3::One();
};

}  // namespace engine
