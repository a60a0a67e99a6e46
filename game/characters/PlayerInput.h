#pragma once

#include "game/characters/ICharacterInput.h"

namespace game {

/// The player's walking input: the HUD's joystick, plus WASD and the arrow keys on desktop
/// (added to the joystick, the sum no longer than 1). Zero unless the component is enabled, the
/// game UI manager and its HUD exist, no popup window is open and the running level is playing
/// with its character still on its feet (after the push the character is a ragdoll that walks
/// nowhere) and not being aimed. Main thread only.
class PlayerInput : public ICharacterInput {
  PF_COMPONENT(PlayerInput, ICharacterInput)

 public:
  engine::Vector2 GetInputVector() const override;

  /// The keys' part alone: (right - left, up - down) from WASD and the arrows.
  static engine::Vector2 KeyboardVector();
};

}  // namespace game
