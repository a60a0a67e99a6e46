/*
 * Turns the box's centre and size, multiplied by the transform's scale, into the shape physics
 * works with, and reports each edit through NotifyChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(BoxCollider) {
  type.Field("m_center", &BoxCollider::m_center);
  type.Field("m_size", &BoxCollider::m_size);
}

void BoxCollider::SetCenter(const Vector3& center) {
  m_center = center;
  NotifyChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  m_size = size;
  NotifyChanged();
}

bool BoxCollider::DescribeShape(PhysicsShape& shape) const {
  Vector3 scale = GetTransform().GetLossyScale();
  shape.type = PhysicsShapeType::Box;
  Vector3 size = Vector3::Scale(m_size, scale);
  // Mirrored scales and negative sizes still give positive extents: size (2, 1, 1) at scale (-3,
  // 1, 1) gives (3, 0.5, 0.5).
  shape.halfExtents = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
  shape.position = Vector3::Scale(m_center, scale);
  shape.rotation = Quaternion::Identity();
  return true;
}

}  // namespace engine
