/*
 * Registers the drive's spring, damper and force cap under the names content uses.
 */
#include "engine/physics/JointDrive.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(JointDrive) {
  type.Field("positionSpring", &JointDrive::positionSpring);
  type.Field("positionDamper", &JointDrive::positionDamper);
  type.Field("maximumForce", &JointDrive::maximumForce);
}

}  // namespace engine
