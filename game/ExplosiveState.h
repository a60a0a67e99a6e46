#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// An explosive waits until something touches it, then it is gone.
enum class ExplosiveState : int32_t { Idle = 0, Destroyed = 1 };
PF_ENUM(ExplosiveState, Idle, Destroyed)

}  // namespace game
