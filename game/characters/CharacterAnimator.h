#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterTransform;
class ICharacterInput;

/// Hands a walking character's speed to its animator as the float parameter "speed" (0 at rest,
/// 1 at top speed). At creation it finds the input above it and the turning component on that
/// input's object, and sets the speed to 0. Main thread only.
class CharacterAnimator : public engine::Component {
  PF_COMPONENT(CharacterAnimator, engine::Component)

 public:
  /// The animator that plays the walk (optional: without one only WalkSpeed is kept).
  engine::Ref<engine::Animator> m_animator;

  float WalkSpeed() const { return m_walkSpeed; }
  void SetWalkSpeed(float speed);
  ICharacterInput* GetInput() const { return m_input.Get(); }

  void Awake() override;

 private:
  engine::Ref<ICharacterInput> m_input;
  engine::Ref<CharacterTransform> m_charTransform;
  float m_walkSpeed = 0.0f;
};

}  // namespace game
