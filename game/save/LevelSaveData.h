#pragma once

#include <cstdint>

namespace game {

/// The player's best results in one level, by level index inside the save record.
struct LevelSaveData {
  /// Best score reached in a won attempt.
  std::int32_t highscore = 0;
  /// Most stars (0 to 3) earned in a won attempt.
  std::int32_t stars = 0;
  /// The bonus level attached to this level has been unlocked.
  bool bonusLevelUnlocked = false;

  friend bool operator==(const LevelSaveData&, const LevelSaveData&) = default;
};

}  // namespace game
