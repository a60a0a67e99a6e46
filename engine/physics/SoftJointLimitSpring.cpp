/*
 * Registers the limit spring's two fields by name, without clamping either of them.
 */
#include "engine/physics/SoftJointLimitSpring.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(SoftJointLimitSpring) {
  type.Field("spring", &SoftJointLimitSpring::spring);
  type.Field("damper", &SoftJointLimitSpring::damper);
}

}  // namespace engine
