/*
 * Binds the members of an animator state to their content keys, with the clip as a shared pointer.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(AnimatorState) {
  type.Field("name", &AnimatorState::name);
  type.Field("clip", &AnimatorState::clip);
  type.Field("speed", &AnimatorState::speed);
  type.Field("writeDefaultValues", &AnimatorState::writeDefaultValues);
  type.Field("tag", &AnimatorState::tag);
}

}  // namespace engine
