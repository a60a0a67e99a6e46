/*
 * Binds the members of one transition test to the keys that content uses for them.
 */
#include "engine/anim/AnimatorCondition.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(AnimatorCondition) {
  type.Field("mode", &AnimatorCondition::mode);
  type.Field("parameter", &AnimatorCondition::parameter);
  type.Field("threshold", &AnimatorCondition::threshold);
}

}  // namespace engine
