/*
 * Stores the settings of a distance spring and turns them into a joint description. Setters keep
 * values as given and notify the base joint; limits are applied only in DescribeJoint, so getters
 * may return values the description does not use.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(SpringJoint) {
  type.Field("m_spring", &SpringJoint::m_spring);
  type.Field("m_damper", &SpringJoint::m_damper);
  type.Field("m_minDistance", &SpringJoint::m_minDistance);
  type.Field("m_maxDistance", &SpringJoint::m_maxDistance);
  type.Field("m_tolerance", &SpringJoint::m_tolerance);
}

void SpringJoint::SetSpring(float spring) {
  m_spring = spring;
  NotifyChanged(false);
}

void SpringJoint::SetDamper(float damper) {
  m_damper = damper;
  NotifyChanged(false);
}

void SpringJoint::SetMinDistance(float distance) {
  m_minDistance = distance;
  NotifyChanged(false);
}

void SpringJoint::SetMaxDistance(float distance) {
  m_maxDistance = distance;
  NotifyChanged(false);
}

void SpringJoint::SetTolerance(float tolerance) {
  m_tolerance = tolerance;
  NotifyChanged(false);
}

void SpringJoint::DescribeJoint(PhysicsJointDesc& desc) const {
  desc.type = PhysicsJointType::Distance;
  // Keeps 0 <= min <= max: a minimum of 5 with a maximum of 2 gives 2 for both, and a negative
  // maximum gives 0 for both.
  desc.minDistance = std::max(0.0f, std::min(m_minDistance, m_maxDistance));
  desc.maxDistance = std::max(desc.minDistance, m_maxDistance);
  desc.spring = std::max(0.0f, m_spring);
  desc.damper = std::max(0.0f, m_damper);
}

}  // namespace engine
