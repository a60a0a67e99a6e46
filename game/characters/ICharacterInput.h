#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace game {

/// Base of what drives a walking character (CharacterMovement): the player's joystick and keys
/// (PlayerInput) or an enemy's path following (EnemyInput). Main thread only.
class ICharacterInput : public engine::Component {
  PF_COMPONENT(ICharacterInput, engine::Component)

 public:
  /// Where to walk: x sideways (world x), y forward (world z); length 1 at most for full speed.
  /// The base never walks.
  virtual engine::Vector2 GetInputVector() const { return engine::Vector2(); }

  /// The per-frame step of the input; the base's does nothing.
  void Update() override {}
};

}  // namespace game
