#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// Before the push (the player aims, releases or drives) and after it (the character falls and the player
/// only watches).
enum class PlayerInputState : int32_t { ControlForcePosition = 0, ControlCharacterFall = 1 };
PF_ENUM(PlayerInputState, ControlForcePosition, ControlCharacterFall)

}  // namespace game
