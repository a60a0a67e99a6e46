#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// How one day of the daily-reward calendar shows: available to claim, not yet unlocked, or
/// already taken. The values index a day slot's state looks.
enum class DailyRewardItemState : int32_t { Unlocked = 0, Locked = 1, Claimed = 2 };
PF_ENUM(DailyRewardItemState, Unlocked, Locked, Claimed)

}  // namespace game
