#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/JointMotion.h"
#include "engine/physics/RotationDriveMode.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/physics/SoftJointLimitSpring.h"

namespace engine {

/// The general joint: each of the three linear and three angular axes of the joint frame
/// (x = `m_axis`, y = `m_secondaryAxis`, z across both) is Locked, Limited or Free. Linear
/// limits keep each limited axis within `m_linearLimit` metres of the rest position; angular x
/// turns between its low and high limits, y and z within ± their limits (degrees). Drives pull
/// the body towards `m_targetPosition` and `m_targetRotation`: its offset and rotation relative
/// to the rest pose, in joint space. Motions, limits and drives may change at any time and take
/// effect at the next physics step.
class ConfigurableJoint : public Joint {
  PF_COMPONENT(ConfigurableJoint, Joint)

 public:
  Vector3 GetSecondaryAxis() const { return m_secondaryAxis; }
  void SetSecondaryAxis(const Vector3& axis);
  JointMotion GetXMotion() const { return m_xMotion; }
  void SetXMotion(JointMotion motion);
  JointMotion GetYMotion() const { return m_yMotion; }
  void SetYMotion(JointMotion motion);
  JointMotion GetZMotion() const { return m_zMotion; }
  void SetZMotion(JointMotion motion);
  JointMotion GetAngularXMotion() const { return m_angularXMotion; }
  void SetAngularXMotion(JointMotion motion);
  JointMotion GetAngularYMotion() const { return m_angularYMotion; }
  void SetAngularYMotion(JointMotion motion);
  JointMotion GetAngularZMotion() const { return m_angularZMotion; }
  void SetAngularZMotion(JointMotion motion);

  SoftJointLimit GetLinearLimit() const { return m_linearLimit; }
  void SetLinearLimit(const SoftJointLimit& limit);
  SoftJointLimitSpring GetLinearLimitSpring() const { return m_linearLimitSpring; }
  void SetLinearLimitSpring(const SoftJointLimitSpring& spring);
  SoftJointLimit GetLowAngularXLimit() const { return m_lowAngularXLimit; }
  void SetLowAngularXLimit(const SoftJointLimit& limit);
  SoftJointLimit GetHighAngularXLimit() const { return m_highAngularXLimit; }
  void SetHighAngularXLimit(const SoftJointLimit& limit);
  SoftJointLimitSpring GetAngularXLimitSpring() const { return m_angularXLimitSpring; }
  void SetAngularXLimitSpring(const SoftJointLimitSpring& spring);
  SoftJointLimit GetAngularYLimit() const { return m_angularYLimit; }
  void SetAngularYLimit(const SoftJointLimit& limit);
  SoftJointLimit GetAngularZLimit() const { return m_angularZLimit; }
  void SetAngularZLimit(const SoftJointLimit& limit);
  SoftJointLimitSpring GetAngularYZLimitSpring() const { return m_angularYZLimitSpring; }
  void SetAngularYZLimitSpring(const SoftJointLimitSpring& spring);

  Vector3 GetTargetPosition() const { return m_targetPosition; }
  void SetTargetPosition(const Vector3& position);
  JointDrive GetXDrive() const { return m_xDrive; }
  void SetXDrive(const JointDrive& drive);
  JointDrive GetYDrive() const { return m_yDrive; }
  void SetYDrive(const JointDrive& drive);
  JointDrive GetZDrive() const { return m_zDrive; }
  void SetZDrive(const JointDrive& drive);
  Quaternion GetTargetRotation() const { return m_targetRotation; }
  void SetTargetRotation(const Quaternion& rotation);
  RotationDriveMode GetRotationDriveMode() const { return m_rotationDriveMode; }
  void SetRotationDriveMode(RotationDriveMode mode);
  JointDrive GetAngularXDrive() const { return m_angularXDrive; }
  void SetAngularXDrive(const JointDrive& drive);
  JointDrive GetAngularYZDrive() const { return m_angularYZDrive; }
  void SetAngularYZDrive(const JointDrive& drive);
  JointDrive GetSlerpDrive() const { return m_slerpDrive; }
  void SetSlerpDrive(const JointDrive& drive);

  void DescribeJoint(PhysicsJointDesc& desc) const override;
  Vector3 GetFrameSecondaryAxis() const override { return m_secondaryAxis; }

 private:
  Vector3 m_secondaryAxis = Vector3::Up();
  JointMotion m_xMotion = JointMotion::Free;
  JointMotion m_yMotion = JointMotion::Free;
  JointMotion m_zMotion = JointMotion::Free;
  JointMotion m_angularXMotion = JointMotion::Free;
  JointMotion m_angularYMotion = JointMotion::Free;
  JointMotion m_angularZMotion = JointMotion::Free;
  SoftJointLimitSpring m_linearLimitSpring;
  SoftJointLimit m_linearLimit;
  SoftJointLimitSpring m_angularXLimitSpring;
  SoftJointLimit m_lowAngularXLimit;
  SoftJointLimit m_highAngularXLimit;
  SoftJointLimitSpring m_angularYZLimitSpring;
  SoftJointLimit m_angularYLimit;
  SoftJointLimit m_angularZLimit;
  Vector3 m_targetPosition;
  JointDrive m_xDrive;
  JointDrive m_yDrive;
  JointDrive m_zDrive;
  Quaternion m_targetRotation = Quaternion::Identity();
  RotationDriveMode m_rotationDriveMode = RotationDriveMode::XYAndZ;
  JointDrive m_angularXDrive;
  JointDrive m_angularYZDrive;
  JointDrive m_slerpDrive;
};

}  // namespace engine
