/*
 * Stores a sphere's centre and radius, notifies the base collider after each change, and describes
 * the scaled shape on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(SphereCollider) {
  type.Field("m_center", &SphereCollider::m_center);
  type.Field("m_radius", &SphereCollider::m_radius);
}

void SphereCollider::SetCenter(const Vector3& center) {
  m_center = center;
  NotifyChanged();
}

void SphereCollider::SetRadius(float radius) {
  m_radius = radius;
  NotifyChanged();
}

bool SphereCollider::DescribeShape(PhysicsShape& shape) const {
  Vector3 scale = GetTransform().GetLossyScale();
  float largest = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
  shape.type = PhysicsShapeType::Sphere;
  // Absolute values keep mirrored scales valid: radius 0.5 with scale (1, -3, 2) gives 1.5.
  shape.radius = std::fabs(m_radius) * largest;
  // The centre scales per axis with its sign, so mirroring moves it across.
  shape.position = Vector3::Scale(m_center, scale);
  shape.rotation = Quaternion::Identity();
  return true;
}

}  // namespace engine
