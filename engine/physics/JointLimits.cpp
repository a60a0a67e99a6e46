/*
 * Registers the hinge's angle range, bounce settings and contact distance by name, so content can
 * fill them in.
 */
#include "engine/physics/JointLimits.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(JointLimits) {
  type.Field("min", &JointLimits::min);
  type.Field("max", &JointLimits::max);
  type.Field("bounciness", &JointLimits::bounciness);
  type.Field("bounceMinVelocity", &JointLimits::bounceMinVelocity);
  type.Field("contactDistance", &JointLimits::contactDistance);
}

}  // namespace engine
