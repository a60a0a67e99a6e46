/*
 * Advances animators from a list copied at the start of the pass, each by scaled or unscaled frame
 * time according to its update mode.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace engine {

void AnimatorSystem::OnAfterUpdate() {
  // Refs: an animation event may destroy or disable other animators.
  std::vector<Ref<Animator>> animators;
  // Copied first because an event may change the enabled list during the loop.
  for (Animator* a : Animator::EnabledAnimators()) {
    animators.emplace_back(a);
  }
  for (const Ref<Animator>& ref : animators) {
    Animator* animator = ref.Get();
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
      continue;
    }
    animator->Advance(animator->GetUpdateMode() == AnimatorUpdateMode::UnscaledTime
                          ? Time::UnscaledDeltaTime()
                          : Time::DeltaTime());
  }
}

}  // namespace engine
