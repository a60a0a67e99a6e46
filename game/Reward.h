#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/content/Reflect.h"

namespace game {

/// What a reward pays out.
enum class RewardType : int32_t { None = -1, Coins = 0, Skin = 1 };
PF_ENUM(RewardType, None, Coins, Skin)

/// The one form in which coins or a skin are paid out: authored in the tuning record's lists
/// (the daily calendar) and built at run time.
struct Reward {
  PF_RECORD(Reward)

 public:
  /// Kind of reward.
  RewardType type = RewardType::Coins;
  /// Coins paid for a Coins reward.
  int currencyAmount = 0;
  /// Skin unlocked for a Skin reward (index into the skin catalogue).
  int skinIndex = 0;
};

}  // namespace game
