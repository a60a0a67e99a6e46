#pragma once

#include <cstdint>
#include <optional>

#include "game/save/LevelSaveData.h"
#include "game/save/Settings.h"
#include "helper_kit/save/GrowableList.h"

namespace game {

/// The player's whole persistent state, stored as the root of the save file. Members are in the order
/// the file holds them. A freshly made record is the state of a first launch before repairs: its lists
/// are absent (std::nullopt, a null reference in the file) until the save manager creates them.
/// Time stamps are .NET binary dates (UTC ticks | 1 << 62), 0 meaning never.
struct SaveData {
  /// Level template to load at start and after a win.
  std::int32_t m_levelIndex = 0;
  /// Highest completed level index plus one.
  std::int32_t m_numCompletedLevels = 0;
  Settings m_settings;
  bool m_hasSeenPrivacyPolicy = false;
  bool m_hasConsentAnalytics = false;
  bool m_hasConsentAdvertising = false;
  /// Running level number shown to the player; grows by one on every won level.
  std::int32_t m_levelCount = 1;
  /// Times gameplay started.
  std::int32_t m_gameplayStartCount = 0;
  /// Coin balance.
  std::int64_t m_coins = 0;
  /// Skin indices of the unlocked skins.
  std::optional<helperkit::GrowableList<std::int32_t>> m_unlockedSkinIndices;
  /// Equipped character skin (category 0).
  std::int32_t m_equippedCharacterSkin = 0;
  /// Per skin index, the rewarded advertisements watched toward it.
  std::optional<helperkit::GrowableList<std::int32_t>> m_skinRVWatchCounts;
  bool m_hasSeenReviewPrompt = false;
  /// One entry per level template, by level index.
  std::optional<helperkit::GrowableList<LevelSaveData>> m_levels;
  /// Last daily-reward unlock; 0 for never.
  std::int64_t m_timeLastDailyRewardUnlocked = 0;
  /// Next daily reward to claim.
  std::int32_t m_dailyRewardStartIndex = 0;
  /// Daily rewards unlocked and not yet claimed.
  std::int32_t m_dailyRewardCount = 0;
  /// Last daily reward taken by watching an advertisement; 0 for never.
  std::int64_t m_timeLastDailyRewardRV = 0;
  /// Equipped arrow skin (category 1); 0 for none.
  std::int32_t m_equippedArrowSkin = 0;
  /// Sum of the scores of all won levels.
  std::int64_t m_leaderboardTotalScore = 0;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace game
