/*
 * Brings a loaded record into line with the content in one pass, changing it in place and
 * collecting a note for each change. The order of steps matters. Holes reported by the reader are
 * filled first, then missing lists are created so that later steps can look into them. The arrow
 * slot is checked before the step that fills an empty one, and the calendar's start index is
 * settled before the count that depends on it.
 */
#include "game/save/SaveDataRepair.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/time/DateTime.h"

namespace game {

namespace {

using SaveDataRepairNotes = std::vector<SaveDataRepair::Note>;

// The braces follow the order of Note's members, flag first and text second, so both helpers
// depend on that order.
void SaveDataRepairDamage(SaveDataRepairNotes& notes, std::string text) {
  notes.push_back({true, std::move(text)});
}

void SaveDataRepairRoutine(SaveDataRepairNotes& notes, std::string text) {
  notes.push_back({false, std::move(text)});
}

std::string SaveDataRepairNumber(std::int64_t value) {
  return std::to_string(value);
}

// Index of the first skin of category 1 (`arrow`) or 0, or -1.
int SaveDataRepairFirstSkin(const std::vector<int>& categories, bool arrow) {
  // Looks for exactly 1 or 0, while SaveDataRepairIsSkinOf takes any category but 0 as an arrow.
  // With categories {0, 2, 1} this finds arrow 2, though index 1 also passes that test.
  for (std::size_t i = 0; i < categories.size(); ++i) {
    if (categories[i] == (arrow ? 1 : 0)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool SaveDataRepairIsSkinOf(const std::vector<int>& categories, int skinIndex, bool arrow) {
  // The range is tested before the lookup, so an index saved with a longer table gives false
  // instead of a read past the end.
  if (skinIndex < 0 || static_cast<std::size_t>(skinIndex) >= categories.size()) {
    return false;
  }
  const int category = categories[static_cast<std::size_t>(skinIndex)];
  return arrow ? category != 0 : category == 0;
}

void SaveDataRepairStamp(SaveDataRepairNotes& notes, const char* name, std::int64_t& stamp) {
  // 0 stands for never and is accepted without decoding.
  if (stamp == 0 || engine::DateTime::FromBinary(stamp).has_value()) {
    return;
  }
  // The text is built before the reset, so the note still shows the rejected number.
  SaveDataRepairDamage(
      notes, std::string(name) + " " + SaveDataRepairNumber(stamp) + " is no valid date; set to 0 (never)");
  stamp = 0;
}

}  // namespace

std::vector<SaveDataRepair::Note> SaveDataRepair::Repair(SaveData& data, const SaveDataHoles& holes,
                                                         const Context& context) {
  SaveDataRepairNotes notes;
  if (holes.settingsMissing) {
    data.m_settings = Settings();
    SaveDataRepairDamage(notes, "m_settings was missing; fresh settings used");
  }
  for (std::size_t index : holes.nullLevels) {
    // The list is not yet created or grown here, so both its presence and the index are tested. An
    // index past the end is only noted; growth further down adds fresh entries anyway.
    if (data.m_levels && index < data.m_levels->Count()) {
      (*data.m_levels)[index] = LevelSaveData();
    }
    SaveDataRepairDamage(notes, "m_levels item " + SaveDataRepairNumber(static_cast<std::int64_t>(index)) +
                                    " was null; a fresh entry used");
  }
  // Only the lower end is checked; an index past the last level is kept.
  if (data.m_levelIndex < 0) {
    SaveDataRepairDamage(
        notes, "m_levelIndex " + SaveDataRepairNumber(data.m_levelIndex) + " is negative; set to 0");
    data.m_levelIndex = 0;
  }

  // Only a missing list gets skin 0. A list that is present but empty stays empty.
  if (!data.m_unlockedSkinIndices) {
    data.m_unlockedSkinIndices.emplace();
    data.m_unlockedSkinIndices->Add(0);
    SaveDataRepairRoutine(notes, "m_unlockedSkinIndices was missing; created holding skin 0");
  }

  const auto skinCount = static_cast<std::int64_t>(context.skinCategories.size());
  // Both cases add one note and leave the filling to the loop below: 3 counts against 5 skins give
  // one note and two zeros. Even without skins the list is created, since the loop condition reads
  // it.
  if (!data.m_skinRVWatchCounts) {
    data.m_skinRVWatchCounts.emplace();
    SaveDataRepairRoutine(
        notes, "m_skinRVWatchCounts was missing; created with " + SaveDataRepairNumber(skinCount) + " zeros");
  } else if (static_cast<std::int64_t>(data.m_skinRVWatchCounts->Count()) < skinCount) {
    SaveDataRepairRoutine(
        notes, "m_skinRVWatchCounts had " +
                   SaveDataRepairNumber(static_cast<std::int64_t>(data.m_skinRVWatchCounts->Count())) +
                   " entries; zeros added up to " + SaveDataRepairNumber(skinCount));
  }
  while (static_cast<std::int64_t>(data.m_skinRVWatchCounts->Count()) < skinCount) {
    data.m_skinRVWatchCounts->Add(0);
  }

  const std::int64_t levelCount = std::max(context.numTotalLevels, 0);
  if (!data.m_levels) {
    data.m_levels.emplace();
    SaveDataRepairRoutine(notes, "m_levels was missing; created");
  }
  // Not an else branch: a list just created has 0 entries and is grown here too, so a missing list
  // with 10 templates gives two notes.
  if (static_cast<std::int64_t>(data.m_levels->Count()) < levelCount) {
    SaveDataRepairRoutine(notes, "m_levels had " +
                                     SaveDataRepairNumber(static_cast<std::int64_t>(data.m_levels->Count())) +
                                     " entries; fresh ones added up to " + SaveDataRepairNumber(levelCount));
    while (static_cast<std::int64_t>(data.m_levels->Count()) < levelCount) {
      data.m_levels->Add(LevelSaveData());
    }
  }

  const std::vector<int>& categories = context.skinCategories;
  if (!categories.empty()) {
    if (!SaveDataRepairIsSkinOf(categories, data.m_equippedCharacterSkin, false)) {
      // A table without character skins gives -1, which becomes 0. If the slot already holds 0,
      // nothing changes and no note is added.
      const int first = std::max(SaveDataRepairFirstSkin(categories, false), 0);
      if (first != data.m_equippedCharacterSkin) {
        SaveDataRepairDamage(notes, "m_equippedCharacterSkin " +
                                        SaveDataRepairNumber(data.m_equippedCharacterSkin) +
                                        " is no character skin; set to " + SaveDataRepairNumber(first));
        data.m_equippedCharacterSkin = first;
      }
    }
    // 0 counts as an empty arrow slot and is no damage. With 5 skins, a slot of 7 is cleared here
    // and then filled below if the table has an arrow skin, giving a damage note and a routine
    // one.
    if (data.m_equippedArrowSkin != 0 &&
        !SaveDataRepairIsSkinOf(categories, data.m_equippedArrowSkin, true)) {
      SaveDataRepairDamage(notes, "m_equippedArrowSkin " + SaveDataRepairNumber(data.m_equippedArrowSkin) +
                                      " is no arrow skin; cleared");
      data.m_equippedArrowSkin = 0;
    }
  }
  if (data.m_equippedArrowSkin == 0) {
    const int firstArrow = SaveDataRepairFirstSkin(categories, true);
    if (firstArrow >= 0) {
      // The list surely exists by now, and the test keeps an arrow the player already owns from
      // being added twice.
      if (!data.m_unlockedSkinIndices->Contains(firstArrow)) {
        data.m_unlockedSkinIndices->Add(firstArrow);
      }
      data.m_equippedArrowSkin = firstArrow;
      SaveDataRepairRoutine(notes, "m_equippedArrowSkin set to the first arrow skin, " +
                                       SaveDataRepairNumber(firstArrow) + ", which is unlocked");
    }
  }

  if (data.m_dailyRewardStartIndex < 0) {
    SaveDataRepairDamage(notes, "m_dailyRewardStartIndex " +
                                    SaveDataRepairNumber(data.m_dailyRewardStartIndex) +
                                    " is negative; set to 0");
    data.m_dailyRewardStartIndex = 0;
  }
  if (data.m_dailyRewardCount < 0) {
    SaveDataRepairDamage(notes, "m_dailyRewardCount " + SaveDataRepairNumber(data.m_dailyRewardCount) +
                                    " is negative; set to 0");
    data.m_dailyRewardCount = 0;
  }
  if (context.dailyRewardCount >= 0) {
    const int length = context.dailyRewardCount;
    if (data.m_dailyRewardStartIndex > length) {
      SaveDataRepairDamage(notes, "m_dailyRewardStartIndex " +
                                      SaveDataRepairNumber(data.m_dailyRewardStartIndex) + " is past the " +
                                      SaveDataRepairNumber(length) + " daily rewards; set to " +
                                      SaveDataRepairNumber(length));
      data.m_dailyRewardStartIndex = length;
    }
    // The start index is already within [0, length], so this cannot be negative. With length 7,
    // start 5 and count 4, 2 are left and the count becomes 2; a start of 9 becomes 7 and leaves
    // 0.
    const int left = length - data.m_dailyRewardStartIndex;
    if (data.m_dailyRewardCount > left) {
      SaveDataRepairDamage(notes, "m_dailyRewardCount " + SaveDataRepairNumber(data.m_dailyRewardCount) +
                                      " runs past the " + SaveDataRepairNumber(length) +
                                      " daily rewards; set to " + SaveDataRepairNumber(left));
      data.m_dailyRewardCount = left;
    }
  }
  SaveDataRepairStamp(notes, "m_timeLastDailyRewardUnlocked", data.m_timeLastDailyRewardUnlocked);
  SaveDataRepairStamp(notes, "m_timeLastDailyRewardRV", data.m_timeLastDailyRewardRV);
  return notes;
}

}  // namespace game
