#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// The state of one attempt at a level.
enum class LevelState : int32_t { WaitingToStart = 0, Playing = 1, Lost = 2, Won = 3 };
PF_ENUM(LevelState, WaitingToStart, Playing, Lost, Won)

}  // namespace game
