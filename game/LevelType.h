#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// Normal levels, and bonus levels that are unlocked separately.
enum class LevelType : int32_t { Normal = 0, Bonus = 1 };
PF_ENUM(LevelType, Normal, Bonus)

}  // namespace game
