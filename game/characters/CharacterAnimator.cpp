/*
 * Passes a walking speed on to the animator's "speed" parameter and keeps a copy that stays
 * readable without an animator. Awake looks up the input above it first, since the turning
 * component is searched on that input's object.
 */
#include "game/characters/CharacterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "game/characters/CharacterTransform.h"
#include "game/characters/ICharacterInput.h"

namespace game {

PF_DEFINE_COMPONENT(CharacterAnimator) {
  type.Field("m_animator", &CharacterAnimator::m_animator);
}

void CharacterAnimator::Awake() {
  m_input = GetComponentInParent<ICharacterInput>();
  if (const ICharacterInput* input = m_input.Get()) {
    m_charTransform = input->GetComponent<CharacterTransform>();
  }
  SetWalkSpeed(0.0f);
}

void CharacterAnimator::SetWalkSpeed(float speed) {
  m_walkSpeed = speed;
  if (engine::Animator* animator = m_animator.Get()) {
    animator->SetFloat("speed", speed);
  }
}

}  // namespace game
