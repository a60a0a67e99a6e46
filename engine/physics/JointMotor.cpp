/*
 * Registers the motor's speed, torque cap and free-spin flag as named content fields.
 */
#include "engine/physics/JointMotor.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(JointMotor) {
  type.Field("targetVelocity", &JointMotor::targetVelocity);
  type.Field("force", &JointMotor::force);
  type.Field("freeSpin", &JointMotor::freeSpin);
}

}  // namespace engine
