/*
 * Registers the spring's stiffness, damping and target angle as named content fields.
 */
#include "engine/physics/JointSpring.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(JointSpring) {
  type.Field("spring", &JointSpring::spring);
  type.Field("damper", &JointSpring::damper);
  type.Field("targetPosition", &JointSpring::targetPosition);
}

}  // namespace engine
