/*
 * Translates limb joint settings, kept in degrees, into a generic joint description in radians.
 * Angular axis 0 carries the twist, axes 1 and 2 the two swings. Setters store their value and
 * call NotifyChanged, and DescribeJoint rebuilds the whole description from the stored fields.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(CharacterJoint) {
  type.Field("m_swingAxis", &CharacterJoint::m_swingAxis);
  type.Field("m_twistLimitSpring", &CharacterJoint::m_twistLimitSpring);
  type.Field("m_lowTwistLimit", &CharacterJoint::m_lowTwistLimit);
  type.Field("m_highTwistLimit", &CharacterJoint::m_highTwistLimit);
  type.Field("m_swingLimitSpring", &CharacterJoint::m_swingLimitSpring);
  type.Field("m_swing1Limit", &CharacterJoint::m_swing1Limit);
  type.Field("m_swing2Limit", &CharacterJoint::m_swing2Limit);
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  m_swingAxis = axis;
  // The swing axis passes true where the limits and springs pass false: it is also the joint
  // frame's secondary axis, while those only feed DescribeJoint.
  NotifyChanged(true);
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit) {
  m_lowTwistLimit = limit;
  NotifyChanged(false);
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit) {
  m_highTwistLimit = limit;
  NotifyChanged(false);
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit) {
  m_swing1Limit = limit;
  NotifyChanged(false);
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit) {
  m_swing2Limit = limit;
  NotifyChanged(false);
}

void CharacterJoint::SetTwistLimitSpring(const SoftJointLimitSpring& spring) {
  m_twistLimitSpring = spring;
  NotifyChanged(false);
}

void CharacterJoint::SetSwingLimitSpring(const SoftJointLimitSpring& spring) {
  m_swingLimitSpring = spring;
  NotifyChanged(false);
}

void CharacterJoint::DescribeJoint(PhysicsJointDesc& desc) const {
  desc.type = PhysicsJointType::Generic;
  // Resetting the axes first keeps values from an earlier use of desc from leaking into this
  // joint.
  for (int i = 0; i < 3; ++i) {
    desc.linear[i] = PhysicsJointAxis();
    desc.angular[i] = PhysicsJointAxis();
  }
  PhysicsJointAxis& twist = desc.angular[0];
  twist.motion = JointMotion::Limited;
  // Sorting the two limits keeps lower <= upper even when they are entered the wrong way round.
  // The defaults of -20 and 70 degrees become about -0.349 and 1.222 radians.
  twist.lower = std::min(m_lowTwistLimit.limit, m_highTwistLimit.limit) * Mathf::Deg2Rad;
  twist.upper = std::max(m_lowTwistLimit.limit, m_highTwistLimit.limit) * Mathf::Deg2Rad;
  twist.bounciness = m_lowTwistLimit.bounciness;
  twist.limitSpring = m_twistLimitSpring.spring;
  twist.limitDamper = m_twistLimitSpring.damper;
  const SoftJointLimit* swings[2] = {&m_swing1Limit, &m_swing2Limit};
  for (int i = 0; i < 2; ++i) {
    PhysicsJointAxis& swing = desc.angular[i + 1];
    // The simulation's middle angle cannot pass a quarter turn; keep every swing just below it.
    float limit = std::min(std::fabs(swings[i]->limit), 89.0f) * Mathf::Deg2Rad;
    // A swing limit is symmetric and its sign is ignored: -40 allows 40 degrees either way, and
    // 120 is cut to 89. Zero locks the axis instead of leaving a limited range with no width.
    swing.motion = limit > 0.0f ? JointMotion::Limited : JointMotion::Locked;
    swing.lower = -limit;
    swing.upper = limit;
    swing.bounciness = swings[i]->bounciness;
    swing.limitSpring = m_swingLimitSpring.spring;
    swing.limitDamper = m_swingLimitSpring.damper;
  }
}

}  // namespace engine
