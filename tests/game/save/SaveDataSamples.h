#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "game/save/SaveData.h"

namespace pftest {

/// Save records for tests, each showing something a file must carry.

/// Every member away from its default; lists with spare capacity and versions not equal to their counts.
inline game::SaveData SaveSampleFull() {
  game::SaveData d;
  d.m_levelIndex = 3;
  d.m_numCompletedLevels = 4;
  d.m_settings = {false, true, false, 2};
  d.m_hasSeenPrivacyPolicy = true;
  d.m_hasConsentAnalytics = false;
  d.m_hasConsentAdvertising = true;
  d.m_levelCount = 17;
  d.m_gameplayStartCount = 41;
  d.m_coins = -20;
  d.m_unlockedSkinIndices = helperkit::GrowableList<std::int32_t>::FromSaved({0, 3, 5}, 8, 7);
  d.m_equippedCharacterSkin = 3;
  d.m_skinRVWatchCounts = helperkit::GrowableList<std::int32_t>(std::vector<std::int32_t>{0, 2, 0, 1, 0});
  d.m_hasSeenReviewPrompt = true;
  d.m_levels = helperkit::GrowableList<game::LevelSaveData>::FromSaved(
      {{1200, 3, true}, {0, 0, false}, {350, 1, false}}, 4, 12);
  d.m_timeLastDailyRewardUnlocked = 639030528000000000LL | (1LL << 62);
  d.m_dailyRewardStartIndex = 5;
  d.m_dailyRewardCount = 2;
  d.m_timeLastDailyRewardRV = (639030528000000000LL + 36000000000LL) | (1LL << 62);
  d.m_equippedArrowSkin = 9;
  d.m_leaderboardTotalScore = 123456789012LL;
  return d;
}

/// The extremes of each integer member, empty lists of capacity 0 (sharing one empty array in .NET)
/// and a level list whose spare capacity makes a long null run.
inline game::SaveData SaveSampleExtremes() {
  game::SaveData d;
  d.m_levelIndex = std::numeric_limits<std::int32_t>::max();
  d.m_numCompletedLevels = std::numeric_limits<std::int32_t>::min();
  d.m_coins = std::numeric_limits<std::int64_t>::min();
  d.m_leaderboardTotalScore = std::numeric_limits<std::int64_t>::max();
  d.m_unlockedSkinIndices.emplace();
  d.m_skinRVWatchCounts.emplace();
  d.m_levels = helperkit::GrowableList<game::LevelSaveData>::FromSaved({{1, 1, true}, {2, 2, false}}, 300, 2);
  return d;
}

/// A record of a long game: `levels` level entries and `skins` skins, filled as play would fill them.
inline game::SaveData SaveSampleLarge(int levels, int skins) {
  game::SaveData d;
  d.m_levelIndex = levels / 2;
  d.m_numCompletedLevels = levels / 2;
  d.m_levelCount = levels * 3;
  d.m_coins = 987654;
  d.m_unlockedSkinIndices.emplace();
  d.m_skinRVWatchCounts.emplace();
  for (int i = 0; i < skins; ++i) {
    if (i % 3 == 0) {
      d.m_unlockedSkinIndices->Add(i);
    }
    d.m_skinRVWatchCounts->Add(i % 4);
  }
  d.m_levels.emplace();
  for (int i = 0; i < levels; ++i) {
    d.m_levels->Add({i * 100, i % 4, i % 5 == 0});
  }
  return d;
}

/// The two records the crash test's saver writes in turn: different sizes, so that a torn write could
/// not pass for either.
inline game::SaveData CrashSaverRecordA() {
  return SaveSampleLarge(400, 120);
}
inline game::SaveData CrashSaverRecordB() {
  return SaveSampleFull();
}

}  // namespace pftest
