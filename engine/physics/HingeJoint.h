#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"
#include "engine/physics/JointSpring.h"

namespace engine {

/// Lets its body turn about `m_axis` only, optionally within limits (degrees), pulled towards a
/// target angle by a spring, or driven by a motor.
class HingeJoint : public Joint {
  PF_COMPONENT(HingeJoint, Joint)

 public:
  bool GetUseLimits() const { return m_useLimits; }
  void SetUseLimits(bool use);
  JointLimits GetLimits() const { return m_limits; }
  void SetLimits(const JointLimits& limits);
  bool GetUseSpring() const { return m_useSpring; }
  void SetUseSpring(bool use);
  JointSpring GetSpring() const { return m_spring; }
  void SetSpring(const JointSpring& spring);
  bool GetUseMotor() const { return m_useMotor; }
  void SetUseMotor(bool use);
  JointMotor GetMotor() const { return m_motor; }
  void SetMotor(const JointMotor& motor);

  void DescribeJoint(PhysicsJointDesc& desc) const override;
  Vector3 GetFrameSecondaryAxis() const override;

 private:
  bool m_useLimits = false;
  JointLimits m_limits;
  bool m_useSpring = false;
  JointSpring m_spring;
  bool m_useMotor = false;
  JointMotor m_motor;
};

}  // namespace engine
