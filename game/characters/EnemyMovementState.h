#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// What an enemy's walking logic is doing: standing until the player comes near, or walking to
/// the player.
enum class EnemyMovementState : int32_t { Idle = 0, MovingToPlayer = 1 };
PF_ENUM(EnemyMovementState, Idle, MovingToPlayer)

}  // namespace game
