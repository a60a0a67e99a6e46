#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// Step of the post-win sequence the game UI manager runs.
enum class WinUIState : int32_t {
  None = 0,
  InterstitialAd = 1,
  KeepSkin = 2,
  Winscreen = 3,
  Leaderboard = 4
};
PF_ENUM(WinUIState, None, InterstitialAd, KeepSkin, Winscreen, Leaderboard)

}  // namespace game
