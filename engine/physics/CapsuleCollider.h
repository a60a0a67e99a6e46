#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along local axis `m_direction` (0 x, 1 y, 2 z): `m_height` metres tall including
/// its round caps, `m_radius` thick, centred at `m_center`. A height below twice the radius makes
/// a sphere. The height scales with that axis of the transform's scale, the radius with the
/// larger of the other two.
class CapsuleCollider : public Collider {
  PF_COMPONENT(CapsuleCollider, Collider)

 public:
  Vector3 GetCenter() const { return m_center; }
  void SetCenter(const Vector3& center);
  float GetRadius() const { return m_radius; }
  void SetRadius(float radius);
  float GetHeight() const { return m_height; }
  void SetHeight(float height);
  int GetDirection() const { return m_direction; }
  /// 0, 1 or 2; other values are refused with an error.
  void SetDirection(int direction);

  bool DescribeShape(PhysicsShape& shape) const override;

 private:
  Vector3 m_center;
  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = 1;
};

}  // namespace engine
