/*
 * Judges a layer from its current state info; a state being left in a transition counts as neither
 * the idle state nor a finished clip.
 */
#include "helper_kit/HelperFunctionsAnimator.h"

#include "engine/anim/Animator.h"

namespace helperkit {

bool HelperFunctionsAnimator::IsAnimatorPlaying(const engine::Animator& animator,
                                                std::string_view idleStateName, int layer) {
  const engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(layer);
  if (info.IsName(idleStateName) && !animator.IsInTransition(layer)) {
    return false;
  }
  // A layer without a state fails the name test above, so without this check it would be reported
  // as busy.
  const bool empty = info.nameHash == 0 && info.fullPathHash == 0 && info.length == 0.0f;
  return !empty;
}

bool HelperFunctionsAnimator::IsAnimatorAtClipEnd(const engine::Animator& animator, int layer) {
  return animator.GetCurrentAnimatorStateInfo(layer).normalizedTime >= 0.999f &&
         !animator.IsInTransition(layer);
}

}  // namespace helperkit
