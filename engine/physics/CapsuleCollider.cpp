/*
 * Describes a capsule to physics with the transform's scale already worked into its radius, height
 * and centre. Setters store the value as given and call NotifyChanged; signs and too-small heights
 * are dealt with only when the shape is described.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"

namespace engine {

PF_DEFINE_COMPONENT(CapsuleCollider) {
  type.Field("m_center", &CapsuleCollider::m_center);
  type.Field("m_radius", &CapsuleCollider::m_radius);
  type.Field("m_height", &CapsuleCollider::m_height);
  type.Field("m_direction", &CapsuleCollider::m_direction);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
  m_center = center;
  NotifyChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  m_radius = radius;
  NotifyChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_height = height;
  NotifyChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider direction must be 0, 1 or 2");
    return;
  }
  m_direction = direction;
  NotifyChanged();
}

bool CapsuleCollider::DescribeShape(PhysicsShape& shape) const {
  Vector3 scale = GetTransform().GetLossyScale();
  // Content may hold any number here; an out-of-range axis falls back to y.
  int axis = m_direction >= 0 && m_direction <= 2 ? m_direction : 1;
  // The modulo picks the two axes across the capsule: for axis 1 these are 2 and 0.
  float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
  shape.type = PhysicsShapeType::Capsule;
  shape.axis = axis;
  shape.radius = std::fabs(m_radius) * across;
  // The height can't drop below the two round caps. With radius 0.5, height 2 along y and scale
  // (3, 1, 1), the radius becomes 1.5 and the height max(2, 3) = 3, a sphere.
  shape.height = std::max(std::fabs(m_height) * std::fabs(scale[axis]), 2.0f * shape.radius);
  shape.position = Vector3::Scale(m_center, scale);
  shape.rotation = Quaternion::Identity();
  return true;
}

}  // namespace engine
