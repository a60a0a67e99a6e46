/*
 * Turns the settings of a six-axis joint into the description the physics backend works from. Each
 * setter stores its value as given and calls NotifyChanged, with true only for the secondary axis;
 * none of them clamps or converts. DescribeJoint does that work from the stored fields: it fills
 * three linear and three angular axes through two local helpers, turns degrees into radians,
 * orders the limits and flips the targets into the simulation's sense. The setters may be called
 * in any order, since the fields are combined only when the description is built.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"

namespace engine {

// The names are strings of their own, so renaming a member leaves its registered name as it was. A
// new member is registered only once it has a line here.
PF_DEFINE_COMPONENT(ConfigurableJoint) {
  type.Field("m_secondaryAxis", &ConfigurableJoint::m_secondaryAxis);
  type.Field("m_xMotion", &ConfigurableJoint::m_xMotion);
  type.Field("m_yMotion", &ConfigurableJoint::m_yMotion);
  type.Field("m_zMotion", &ConfigurableJoint::m_zMotion);
  type.Field("m_angularXMotion", &ConfigurableJoint::m_angularXMotion);
  type.Field("m_angularYMotion", &ConfigurableJoint::m_angularYMotion);
  type.Field("m_angularZMotion", &ConfigurableJoint::m_angularZMotion);
  type.Field("m_linearLimitSpring", &ConfigurableJoint::m_linearLimitSpring);
  type.Field("m_linearLimit", &ConfigurableJoint::m_linearLimit);
  type.Field("m_angularXLimitSpring", &ConfigurableJoint::m_angularXLimitSpring);
  type.Field("m_lowAngularXLimit", &ConfigurableJoint::m_lowAngularXLimit);
  type.Field("m_highAngularXLimit", &ConfigurableJoint::m_highAngularXLimit);
  type.Field("m_angularYZLimitSpring", &ConfigurableJoint::m_angularYZLimitSpring);
  type.Field("m_angularYLimit", &ConfigurableJoint::m_angularYLimit);
  type.Field("m_angularZLimit", &ConfigurableJoint::m_angularZLimit);
  type.Field("m_targetPosition", &ConfigurableJoint::m_targetPosition);
  type.Field("m_xDrive", &ConfigurableJoint::m_xDrive);
  type.Field("m_yDrive", &ConfigurableJoint::m_yDrive);
  type.Field("m_zDrive", &ConfigurableJoint::m_zDrive);
  type.Field("m_targetRotation", &ConfigurableJoint::m_targetRotation);
  type.Field("m_rotationDriveMode", &ConfigurableJoint::m_rotationDriveMode);
  type.Field("m_angularXDrive", &ConfigurableJoint::m_angularXDrive);
  type.Field("m_angularYZDrive", &ConfigurableJoint::m_angularYZDrive);
  type.Field("m_slerpDrive", &ConfigurableJoint::m_slerpDrive);
}

// The secondary axis helps define the joint frame. IPhysicsBackend::UpdateJoint changes limits and
// drives but leaves frames as they are, so this setter passes true where the others pass false.
void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
  m_secondaryAxis = axis;
  NotifyChanged(true);
}

void ConfigurableJoint::SetXMotion(JointMotion motion) {
  m_xMotion = motion;
  NotifyChanged(false);
}

void ConfigurableJoint::SetYMotion(JointMotion motion) {
  m_yMotion = motion;
  NotifyChanged(false);
}

void ConfigurableJoint::SetZMotion(JointMotion motion) {
  m_zMotion = motion;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularXMotion(JointMotion motion) {
  m_angularXMotion = motion;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularYMotion(JointMotion motion) {
  m_angularYMotion = motion;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularZMotion(JointMotion motion) {
  m_angularZMotion = motion;
  NotifyChanged(false);
}

// One limit serves all three linear axes, so this affects x, y and z wherever their motion is
// Limited.
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) {
  m_linearLimit = limit;
  NotifyChanged(false);
}

void ConfigurableJoint::SetLinearLimitSpring(const SoftJointLimitSpring& spring) {
  m_linearLimitSpring = spring;
  NotifyChanged(false);
}

// May be set above the high limit, also for a moment while both are being changed: DescribeJoint
// sorts the pair.
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) {
  m_lowAngularXLimit = limit;
  NotifyChanged(false);
}

void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) {
  m_highAngularXLimit = limit;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularXLimitSpring(const SoftJointLimitSpring& spring) {
  m_angularXLimitSpring = spring;
  NotifyChanged(false);
}

// Kept as given, so the getter returns 120 for a limit of 120 although DescribeJoint passes on 89.
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) {
  m_angularYLimit = limit;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) {
  m_angularZLimit = limit;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularYZLimitSpring(const SoftJointLimitSpring& spring) {
  m_angularYZLimitSpring = spring;
  NotifyChanged(false);
}

void ConfigurableJoint::SetTargetPosition(const Vector3& position) {
  m_targetPosition = position;
  NotifyChanged(false);
}

void ConfigurableJoint::SetXDrive(const JointDrive& drive) {
  m_xDrive = drive;
  NotifyChanged(false);
}

void ConfigurableJoint::SetYDrive(const JointDrive& drive) {
  m_yDrive = drive;
  NotifyChanged(false);
}

void ConfigurableJoint::SetZDrive(const JointDrive& drive) {
  m_zDrive = drive;
  NotifyChanged(false);
}

// Need not be a unit quaternion, since DescribeJoint normalizes it before inverting it; the getter
// returns it as it was set.
void ConfigurableJoint::SetTargetRotation(const Quaternion& rotation) {
  m_targetRotation = rotation;
  NotifyChanged(false);
}

// Only picks which angular drives DescribeJoint reads; the drives of the other mode keep their
// values.
void ConfigurableJoint::SetRotationDriveMode(RotationDriveMode mode) {
  m_rotationDriveMode = mode;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) {
  m_angularXDrive = drive;
  NotifyChanged(false);
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) {
  m_angularYZDrive = drive;
  NotifyChanged(false);
}

void ConfigurableJoint::SetSlerpDrive(const JointDrive& drive) {
  m_slerpDrive = drive;
  NotifyChanged(false);
}
namespace {

/// One linear axis: its motion with the shared linear limit, and its drive.
void ConfigurableJointLinear(PhysicsJointAxis& axis, JointMotion motion, const SoftJointLimit& limit,
                             const SoftJointLimitSpring& spring, const JointDrive& drive, float target) {
  axis.motion = motion;
  // The limit is a distance either way from rest, so its sign is dropped: 0.5 and -0.5 both give
  // the range -0.5 to 0.5.
  float extent = std::fabs(limit.limit);
  axis.lower = -extent;
  axis.upper = extent;
  axis.bounciness = limit.bounciness;
  axis.limitSpring = spring.spring;
  axis.limitDamper = spring.damper;
  axis.driveSpring = drive.positionSpring;
  axis.driveDamper = drive.positionDamper;
  axis.driveTarget = target;
}

// One angular axis: its limits, given in degrees in either order, and its drive. Unlike the linear
// helper it leaves driveTarget alone, because the target rotation goes to the simulation as one
// quaternion in angularTarget.
void ConfigurableJointAngular(PhysicsJointAxis& axis, JointMotion motion, float lowDegrees, float highDegrees,
                              float bounciness, const SoftJointLimitSpring& spring, const JointDrive& drive) {
  axis.motion = motion;
  // Sorting keeps lower at or below upper: 40 and -20 become about -0.349 and 0.698 radians.
  axis.lower = std::min(lowDegrees, highDegrees) * Mathf::Deg2Rad;
  axis.upper = std::max(lowDegrees, highDegrees) * Mathf::Deg2Rad;
  axis.bounciness = bounciness;
  axis.limitSpring = spring.spring;
  axis.limitDamper = spring.damper;
  axis.driveSpring = drive.positionSpring;
  axis.driveDamper = drive.positionDamper;
}

}  // namespace

void ConfigurableJoint::DescribeJoint(PhysicsJointDesc& desc) const {
  desc.type = PhysicsJointType::Generic;
  const JointMotion linear[3] = {m_xMotion, m_yMotion, m_zMotion};
  const JointDrive* linearDrives[3] = {&m_xDrive, &m_yDrive, &m_zDrive};
  for (int i = 0; i < 3; ++i) {
    // Start from the defaults, as the helper does not write the motor fields and desc may hold
    // values from earlier use.
    desc.linear[i] = PhysicsJointAxis();
    // The simulation drives the connected frame relative to this one: the opposite offset.
    ConfigurableJointLinear(desc.linear[i], linear[i], m_linearLimit, m_linearLimitSpring, *linearDrives[i],
                            -m_targetPosition[i]);
  }
  // In Slerp mode one drive supplies the spring and damper of all three angular axes; otherwise x
  // has its own drive, and y and z share one.
  const bool slerp = m_rotationDriveMode == RotationDriveMode::Slerp;
  desc.angular[0] = PhysicsJointAxis();
  ConfigurableJointAngular(desc.angular[0], m_angularXMotion, m_lowAngularXLimit.limit,
                           m_highAngularXLimit.limit, m_lowAngularXLimit.bounciness, m_angularXLimitSpring,
                           slerp ? m_slerpDrive : m_angularXDrive);
  // The simulation's middle angle cannot pass a quarter turn; keep its limit just below it.
  float yLimit = std::min(std::fabs(m_angularYLimit.limit), 89.0f);
  // Symmetric like y but not capped, so 120 stays 120, about 2.094 radians.
  float zLimit = std::fabs(m_angularZLimit.limit);
  desc.angular[1] = PhysicsJointAxis();
  ConfigurableJointAngular(desc.angular[1], m_angularYMotion, -yLimit, yLimit, m_angularYLimit.bounciness,
                           m_angularYZLimitSpring, slerp ? m_slerpDrive : m_angularYZDrive);
  desc.angular[2] = PhysicsJointAxis();
  ConfigurableJointAngular(desc.angular[2], m_angularZMotion, -zLimit, zLimit, m_angularZLimit.bounciness,
                           m_angularYZLimitSpring, slerp ? m_slerpDrive : m_angularYZDrive);
  // The target is this body's rotation relative to the connected one; the simulation drives the
  // connected frame relative to this one, the inverse turn.
  desc.angularTarget = Quaternion::Inverse(m_targetRotation.Normalized());
}

}  // namespace engine
