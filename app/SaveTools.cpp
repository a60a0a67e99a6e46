/*
 * Prints a save file as JSON and reports what loading it would repair. Both commands start from
 * SaveDataFile::Load and branch on its status, so the record is used only when the file loaded.
 * Dump passes the record and its holes straight to ToJson, without repairs. Check goes on to run
 * SaveDataRepair on the loaded record, with the skin table and tuning record from the content
 * folder as its reference, and reports the notes that come back. Results go to the streams passed
 * in, and the return value is the exit code.
 */
#include "app/SaveTools.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonWriter.h"
#include "engine/platform/DataPaths.h"
#include "game/GameManagerData.h"
#include "game/save/SaveDataFile.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveDataRepair.h"
#include "helper_kit/skins/SkinTable.h"

namespace pratfall {

namespace {

constexpr const char* kSaveToolsSkinTable = "skins/skin_table";
constexpr const char* kSaveToolsTuning = "data/game_manager_data";

// An absent list becomes JSON null and a present but empty one becomes [], so the output keeps the
// two apart. A list holding 3 and 7 prints as [3,7].
engine::JsonValue SaveToolsInt32List(const std::optional<helperkit::GrowableList<std::int32_t>>& list) {
  if (!list) {
    return engine::JsonValue();
  }
  engine::JsonValue items = engine::JsonValue::MakeArray();
  for (std::int32_t value : *list) {
    items.Push(engine::JsonValue(static_cast<std::int64_t>(value)));
  }
  return items;
}

const char* SaveToolsStatus(helperkit::SaveLoadStatus status) {
  switch (status) {
    case helperkit::SaveLoadStatus::Loaded:
      return "loaded";
    case helperkit::SaveLoadStatus::NoFile:
      return "missing";
    case helperkit::SaveLoadStatus::Unreadable:
      return "unreadable";
  }
  // Reached only by a value outside the enumerators above; it reports as a failure rather than as
  // loaded.
  return "unreadable";
}

// The reason a file did not load, as one line.
std::string SaveToolsFailure(const std::string& file, const game::SaveDataFile::LoadResult& loaded) {
  if (loaded.status == helperkit::SaveLoadStatus::NoFile) {
    return file + ": no such save file";
  }
  return file + ": unreadable: " + loaded.error;
}

}  // namespace

// An empty `dataDir` falls back to the platform's default folder. If that is empty too, the bare
// file name is returned, which is relative to the working directory.
std::string SaveTools::DefaultSaveFile(const std::string& dataDir) {
  const std::string folder = dataDir.empty() ? engine::DataPaths::DefaultDataDir() : dataDir;
  const std::string name = std::string(game::SaveDataManager::kSaveFileName) + ".dat";
  return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

// The holes say which parts of the record were null in the file. The record's own fields cannot
// show that for the settings or for single levels, so both arguments must come from the same load.
engine::JsonValue SaveTools::ToJson(const game::SaveData& d, const game::SaveDataHoles& holes) {
  engine::JsonValue settings = engine::JsonValue::MakeObject();
  settings.Set("sfxOn", d.m_settings.sfxOn);
  settings.Set("musicOn", d.m_settings.musicOn);
  settings.Set("vibration", d.m_settings.vibration);
  settings.Set("graphicsQuality", static_cast<std::int64_t>(d.m_settings.graphicsQuality));

  // Starts as JSON null and turns into an array only when the record has a level list, so a
  // missing list and an empty one print differently.
  engine::JsonValue levels;
  if (d.m_levels) {
    levels = engine::JsonValue::MakeArray();
    for (std::size_t i = 0; i < d.m_levels->Count(); ++i) {
      // A null entry still takes its place in the array, so array positions stay equal to level
      // indices. With three levels and a hole at 1, the output is an object, null, an object.
      if (std::find(holes.nullLevels.begin(), holes.nullLevels.end(), i) != holes.nullLevels.end()) {
        levels.Push(engine::JsonValue());
        continue;
      }
      const game::LevelSaveData& level = (*d.m_levels)[i];
      engine::JsonValue entry = engine::JsonValue::MakeObject();
      entry.Set("highscore", static_cast<std::int64_t>(level.highscore));
      entry.Set("stars", static_cast<std::int64_t>(level.stars));
      entry.Set("bonusLevelUnlocked", level.bonusLevelUnlocked);
      levels.Push(std::move(entry));
    }
  }

  engine::JsonValue out = engine::JsonValue::MakeObject();
  out.Set("m_levelIndex", static_cast<std::int64_t>(d.m_levelIndex));
  out.Set("m_numCompletedLevels", static_cast<std::int64_t>(d.m_numCompletedLevels));
  // The settings object is built in any case but dropped here when the file had none, so that the
  // default values in the record are not shown as if they had been saved.
  out.Set("m_settings", holes.settingsMissing ? engine::JsonValue() : std::move(settings));
  out.Set("m_hasSeenPrivacyPolicy", d.m_hasSeenPrivacyPolicy);
  out.Set("m_hasConsentAnalytics", d.m_hasConsentAnalytics);
  out.Set("m_hasConsentAdvertising", d.m_hasConsentAdvertising);
  out.Set("m_levelCount", static_cast<std::int64_t>(d.m_levelCount));
  out.Set("m_gameplayStartCount", static_cast<std::int64_t>(d.m_gameplayStartCount));
  out.Set("m_coins", d.m_coins);
  out.Set("m_unlockedSkinIndices", SaveToolsInt32List(d.m_unlockedSkinIndices));
  out.Set("m_equippedCharacterSkin", static_cast<std::int64_t>(d.m_equippedCharacterSkin));
  out.Set("m_skinRVWatchCounts", SaveToolsInt32List(d.m_skinRVWatchCounts));
  out.Set("m_hasSeenReviewPrompt", d.m_hasSeenReviewPrompt);
  out.Set("m_levels", std::move(levels));
  out.Set("m_timeLastDailyRewardUnlocked", d.m_timeLastDailyRewardUnlocked);
  out.Set("m_dailyRewardStartIndex", static_cast<std::int64_t>(d.m_dailyRewardStartIndex));
  out.Set("m_dailyRewardCount", static_cast<std::int64_t>(d.m_dailyRewardCount));
  out.Set("m_timeLastDailyRewardRV", d.m_timeLastDailyRewardRV);
  out.Set("m_equippedArrowSkin", static_cast<std::int64_t>(d.m_equippedArrowSkin));
  out.Set("m_leaderboardTotalScore", d.m_leaderboardTotalScore);
  return out;
}

// Nothing is repaired before printing, so damaged values show up as they were loaded. On failure
// `out` stays empty and the reason goes to `err`.
int SaveTools::Dump(const std::string& file, bool oneLine, std::ostream& out, std::ostream& err) {
  const game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(file);
  if (loaded.status != helperkit::SaveLoadStatus::Loaded) {
    err << "pratfall: " << SaveToolsFailure(file, loaded) << '\n';
    return 1;
  }
  out << engine::WriteJson(ToJson(loaded.data, loaded.holes), !oneLine) << '\n';
  return 0;
}

int SaveTools::Check(const std::string& file, const std::string& contentDir, int numTotalLevels, bool json,
                     std::ostream& out, std::ostream& err) {
  // Tested before the file is touched: a bad count returns 2 with a message on `err`, even with
  // `json`, and both limits are accepted (0 and kMaxLevels).
  if (numTotalLevels < 0 || numTotalLevels > kMaxLevels) {
    err << "pratfall: save check counts with 0 to " << kMaxLevels << " levels, not " << numTotalLevels
        << '\n';
    return 2;
  }
  game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(file);
  std::vector<game::SaveDataRepair::Note> notes;
  std::vector<std::string> contentErrors;
  // Content is opened only for a file that loaded. Otherwise `notes` and `contentErrors` stay
  // empty, and the JSON report shows both as empty arrays.
  if (loaded.status == helperkit::SaveLoadStatus::Loaded) {
    engine::AssetDatabase assets(contentDir);
    std::shared_ptr<helperkit::SkinTable> table;
    std::shared_ptr<game::GameManagerData> tuning;
    // Each asset is looked up first, so content that lacks one leaves its pointer null, and the
    // repair context is then made with that null.
    if (assets.Exists(kSaveToolsSkinTable)) {
      table = assets.Load<helperkit::SkinTable>(kSaveToolsSkinTable);
    }
    if (assets.Exists(kSaveToolsTuning)) {
      tuning = assets.Load<game::GameManagerData>(kSaveToolsTuning);
    }
    // Read after both loads so that problems from either one are included.
    contentErrors = assets.Errors();
    // Repairs the record in memory; nothing here writes it back to the file. `table` and `tuning`
    // own the objects whose raw pointers go into the context, so they have to outlive this call.
    notes = game::SaveDataRepair::Repair(
        loaded.data, loaded.holes,
        game::SaveDataManager::MakeRepairContext(numTotalLevels, table.get(), tuning.get()));
  }
  const bool loads = loaded.status == helperkit::SaveLoadStatus::Loaded;

  if (json) {
    engine::JsonValue report = engine::JsonValue::MakeObject();
    report.Set("file", file);
    report.Set("status", SaveToolsStatus(loaded.status));
    if (!loads) {
      report.Set("error",
                 loaded.status == helperkit::SaveLoadStatus::NoFile ? "no such save file" : loaded.error);
    }
    engine::JsonValue repairs = engine::JsonValue::MakeArray();
    for (const auto& note : notes) {
      engine::JsonValue entry = engine::JsonValue::MakeObject();
      entry.Set("damage", note.damage);
      entry.Set("text", note.text);
      repairs.Push(std::move(entry));
    }
    report.Set("repairs", std::move(repairs));
    engine::JsonValue unknown = engine::JsonValue::MakeArray();
    for (const std::string& member : loaded.unknownMembers) {
      unknown.Push(member);
    }
    report.Set("unknownMembers", std::move(unknown));
    engine::JsonValue problems = engine::JsonValue::MakeArray();
    for (const std::string& line : contentErrors) {
      problems.Push(line);
    }
    report.Set("contentErrors", std::move(problems));
    out << engine::WriteJson(report, false) << '\n';
    // Only loading decides the exit code: repairs, unknown members and content errors appear in
    // the report but still give 0.
    return loads ? 0 : 1;
  }
  for (const std::string& line : contentErrors) {
    err << line << '\n';
  }
  if (!loads) {
    out << SaveToolsFailure(file, loaded) << '\n';
    return 1;
  }
  // Damage is a subset of all the notes: three notes with one marked as damage print as "3
  // repair(s) on loading, 1 of damage".
  const auto damaged =
      std::count_if(notes.begin(), notes.end(), [](const auto& note) { return note.damage; });
  out << file << ": loads; " << notes.size() << " repair(s) on loading, " << damaged << " of damage\n";
  for (const auto& note : notes) {
    out << (note.damage ? "  damage repaired: " : "  repaired: ") << note.text << '\n';
  }
  for (const std::string& member : loaded.unknownMembers) {
    out << "  unknown member (copied aside before the game's first save): " << member << '\n';
  }
  return 0;
}

}  // namespace pratfall
