/*
 * Binds the members of a transition to their content keys. Source and target are stored as state
 * names, not indices, and the conditions are a nested list of AnimatorCondition records, read
 * through their own binding.
 */
#include "engine/anim/AnimatorStateTransition.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(AnimatorStateTransition) {
  type.Field("from", &AnimatorStateTransition::from);
  type.Field("to", &AnimatorStateTransition::to);
  type.Field("conditions", &AnimatorStateTransition::conditions);
  type.Field("hasExitTime", &AnimatorStateTransition::hasExitTime);
  type.Field("exitTime", &AnimatorStateTransition::exitTime);
  type.Field("duration", &AnimatorStateTransition::duration);
  type.Field("offset", &AnimatorStateTransition::offset);
  type.Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

}  // namespace engine
