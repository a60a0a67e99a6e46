/*
 * Describes a hinge as a general joint in which only the first angular axis, the turn about x of
 * the joint frame, departs from the defaults. The setters store values and call NotifyChanged;
 * DescribeJoint reads the limits, spring and motor only while their flags are on, so switching one
 * off keeps its settings for later.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(HingeJoint) {
  type.Field("m_useLimits", &HingeJoint::m_useLimits);
  type.Field("m_limits", &HingeJoint::m_limits);
  type.Field("m_useSpring", &HingeJoint::m_useSpring);
  type.Field("m_spring", &HingeJoint::m_spring);
  type.Field("m_useMotor", &HingeJoint::m_useMotor);
  type.Field("m_motor", &HingeJoint::m_motor);
}

void HingeJoint::SetUseLimits(bool use) {
  m_useLimits = use;
  NotifyChanged(false);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  m_limits = limits;
  NotifyChanged(false);
}

void HingeJoint::SetUseSpring(bool use) {
  m_useSpring = use;
  NotifyChanged(false);
}

void HingeJoint::SetSpring(const JointSpring& spring) {
  m_spring = spring;
  NotifyChanged(false);
}

void HingeJoint::SetUseMotor(bool use) {
  m_useMotor = use;
  NotifyChanged(false);
}

void HingeJoint::SetMotor(const JointMotor& motor) {
  m_motor = motor;
  NotifyChanged(false);
}

Vector3 HingeJoint::GetFrameSecondaryAxis() const {
  // The hinge is defined by its axis alone, so the other frame directions may point anywhere
  // across it.
  return Vector3::AnyPerpendicular(GetAxis());
}

void HingeJoint::DescribeJoint(PhysicsJointDesc& desc) const {
  desc.type = PhysicsJointType::Generic;
  for (int i = 0; i < 3; ++i) {
    desc.linear[i] = PhysicsJointAxis();
    desc.angular[i] = PhysicsJointAxis();
  }
  PhysicsJointAxis& hinge = desc.angular[0];
  if (m_useLimits) {
    hinge.motion = JointMotion::Limited;
    // Sorted, so min 30 and max -45 give about -0.785 to 0.524 radians.
    hinge.lower = std::min(m_limits.min, m_limits.max) * Mathf::Deg2Rad;
    hinge.upper = std::max(m_limits.min, m_limits.max) * Mathf::Deg2Rad;
    hinge.bounciness = m_limits.bounciness;
  } else {
    hinge.motion = JointMotion::Free;
  }
  if (m_useSpring) {
    hinge.driveSpring = m_spring.spring;
    hinge.driveDamper = m_spring.damper;
    desc.angularTarget = Quaternion::AngleAxis(m_spring.targetPosition, Vector3::Right());
  }
  if (m_useMotor) {
    hinge.motor = true;
    // A target of 90 degrees per second becomes about 1.571 radians per second.
    hinge.motorVelocity = m_motor.targetVelocity * Mathf::Deg2Rad;
    hinge.motorMaxForce = m_motor.force;
  }
}

}  // namespace engine
