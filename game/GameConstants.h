#pragma once

namespace game {

/// Fixed numbers shared by several parts of the game.
class GameConstants {
 public:
  GameConstants() = delete;

  /// Identifier of the rewarded-ad kind, as the ad pacing counts it.
  static constexpr int adIdRewarded = 1;
  /// Skin category of character skins (the argument of the skin system's equipped-skin query).
  static constexpr int skinCategoryCharacter = 0;
  /// Skin category of arrow skins.
  static constexpr int skinCategoryArrow = 1;
  /// Number of daily rewards in the calendar.
  static constexpr int m_MaxDailyRewardsToUnlock = 7;
};

}  // namespace game
