/*
 * Registers each data member of an event with the type builder under the member's own name, so
 * content code can reach it.
 */
#include "engine/anim/AnimationEvent.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(AnimationEvent) {
  type.Field("time", &AnimationEvent::time);
  type.Field("functionName", &AnimationEvent::functionName);
  type.Field("stringParameter", &AnimationEvent::stringParameter);
  type.Field("floatParameter", &AnimationEvent::floatParameter);
  type.Field("intParameter", &AnimationEvent::intParameter);
}

}  // namespace engine
