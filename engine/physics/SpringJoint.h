#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Keeps the anchor and the connected anchor between `m_minDistance` and `m_maxDistance` metres
/// apart with a spring (`m_spring` N/m, `m_damper` N s/m) that acts only outside that range.
/// A spring of 0 with no damper does nothing.
class SpringJoint : public Joint {
  PF_COMPONENT(SpringJoint, Joint)

 public:
  float GetSpring() const { return m_spring; }
  void SetSpring(float spring);
  float GetDamper() const { return m_damper; }
  void SetDamper(float damper);
  float GetMinDistance() const { return m_minDistance; }
  void SetMinDistance(float distance);
  float GetMaxDistance() const { return m_maxDistance; }
  void SetMaxDistance(float distance);
  float GetTolerance() const { return m_tolerance; }
  void SetTolerance(float tolerance);

  void DescribeJoint(PhysicsJointDesc& desc) const override;

 private:
  float m_spring = 10.0f;
  float m_damper = 0.2f;
  float m_minDistance = 0.0f;
  float m_maxDistance = 0.0f;
  float m_tolerance = 0.025f;
};

}  // namespace engine
