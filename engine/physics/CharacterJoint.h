#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/physics/SoftJointLimitSpring.h"

namespace engine {

/// A ball-and-socket joint for limbs: it twists about `m_axis` between the low and high twist
/// limits and swings about `m_swingAxis` (swing 1) and the axis across both (swing 2) within
/// their limits, all in degrees. The limit springs make the limits soft.
class CharacterJoint : public Joint {
  PF_COMPONENT(CharacterJoint, Joint)

 public:
  Vector3 GetSwingAxis() const { return m_swingAxis; }
  void SetSwingAxis(const Vector3& axis);
  SoftJointLimit GetLowTwistLimit() const { return m_lowTwistLimit; }
  void SetLowTwistLimit(const SoftJointLimit& limit);
  SoftJointLimit GetHighTwistLimit() const { return m_highTwistLimit; }
  void SetHighTwistLimit(const SoftJointLimit& limit);
  SoftJointLimit GetSwing1Limit() const { return m_swing1Limit; }
  void SetSwing1Limit(const SoftJointLimit& limit);
  SoftJointLimit GetSwing2Limit() const { return m_swing2Limit; }
  void SetSwing2Limit(const SoftJointLimit& limit);
  SoftJointLimitSpring GetTwistLimitSpring() const { return m_twistLimitSpring; }
  void SetTwistLimitSpring(const SoftJointLimitSpring& spring);
  SoftJointLimitSpring GetSwingLimitSpring() const { return m_swingLimitSpring; }
  void SetSwingLimitSpring(const SoftJointLimitSpring& spring);

  void DescribeJoint(PhysicsJointDesc& desc) const override;
  Vector3 GetFrameSecondaryAxis() const override { return m_swingAxis; }

 private:
  Vector3 m_swingAxis = Vector3::Up();
  SoftJointLimitSpring m_twistLimitSpring;
  SoftJointLimit m_lowTwistLimit{-20.0f, 0.0f, 0.0f};
  SoftJointLimit m_highTwistLimit{70.0f, 0.0f, 0.0f};
  SoftJointLimitSpring m_swingLimitSpring;
  SoftJointLimit m_swing1Limit{40.0f, 0.0f, 0.0f};
  SoftJointLimit m_swing2Limit{40.0f, 0.0f, 0.0f};
};

}  // namespace engine
