/*
 * Describes a joint whose six axes all keep their default settings, which is how the body is held
 * still.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(FixedJoint) {}

void FixedJoint::DescribeJoint(PhysicsJointDesc& desc) const {
  desc.type = PhysicsJointType::Generic;
  for (int i = 0; i < 3; ++i) {
    desc.linear[i] = PhysicsJointAxis();
    desc.angular[i] = PhysicsJointAxis();
  }
}

}  // namespace engine
