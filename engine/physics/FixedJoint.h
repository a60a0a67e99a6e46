#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds its body still relative to the connected body (or the world).
class FixedJoint : public Joint {
  PF_COMPONENT(FixedJoint, Joint)

 public:
  void DescribeJoint(PhysicsJointDesc& desc) const override;
};

}  // namespace engine
