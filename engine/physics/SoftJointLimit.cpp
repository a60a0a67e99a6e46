/*
 * Registers the joint limit's three fields by name; no range is enforced at this point.
 */
#include "engine/physics/SoftJointLimit.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(SoftJointLimit) {
  type.Field("limit", &SoftJointLimit::limit);
  type.Field("bounciness", &SoftJointLimit::bounciness);
  type.Field("contactDistance", &SoftJointLimit::contactDistance);
}

}  // namespace engine
