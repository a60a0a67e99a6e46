/*
 * Checks how the save manager loads, repairs, changes and saves the player's record. A typical
 * test writes a record or a graph to the save file, calls Start, which loads it as a new run of
 * the game would, and then looks at the result through Data and Manager. Loading fills gaps,
 * repairs unusable values and returns notes about it, but does not write the record back; that
 * takes a call to Save or a change made through the skin system. Other tests follow the copies
 * kept beside the file when a record cannot be read or held whole. Manager and Data are used after
 * Start.
 */
#include "game/save/SaveDataManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/JsonParser.h"
#include "engine/core/Log.h"
#include "game/LaunchState.h"
#include "tests/game/save/SaveDataSamples.h"
#include "tests/game/save/SaveGraphEdit.h"
#include "tests/game/save/SaveManagerTestSupport.h"
#include "tests/support/Subprocess.h"

namespace {

using game::SaveData;

// Reads the file as raw bytes for an exact comparison. A file that cannot be opened gives an empty
// string, so a comparison with real content fails.
std::string SaveDataManagerTestBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the texts of the notes marked as damage, in their order. Other notes are left out, so
// filling up a fresh record can be told from repairing a bad one.
std::vector<std::string> SaveDataManagerTestDamage(const std::vector<game::SaveDataRepair::Note>& notes) {
  std::vector<std::string> texts;
  for (const auto& note : notes) {
    if (note.damage) {
      texts.push_back(note.text);
    }
  }
  return texts;
}

class SaveDataManagerTest : public pftest::SaveManagerTest {};

TEST_F(SaveDataManagerTest, AFirstLaunchStartsFromARepairedFreshRecord) {
  // The argument is the number of levels in the content, which gives the four level entries
  // checked below.
  const auto notes = Start(4);
  EXPECT_TRUE(m_firstLaunch);
  EXPECT_TRUE(game::LaunchState::IsFirstLaunch());
  const SaveData& d = Data();
  EXPECT_EQ(d.m_levelIndex, 0);
  EXPECT_EQ(d.m_levelCount, 1);
  EXPECT_EQ(d.m_coins, 0);
  EXPECT_EQ(d.m_settings, game::Settings());
  EXPECT_TRUE(Manager().IsSfxOn() && Manager().IsMusicOn() && Manager().IsVibrationOn());
  ASSERT_TRUE(d.m_unlockedSkinIndices);
  EXPECT_EQ(d.m_unlockedSkinIndices->Items(), (std::vector<std::int32_t>{0, 2}))
      << "skin 0 and the first arrow";
  EXPECT_EQ(d.m_equippedArrowSkin, 2);
  EXPECT_EQ(d.m_equippedCharacterSkin, 0);
  // The fresh record had no lists. Loading makes one level entry for each of the 4 levels and one
  // watch count for each of the 6 skins in the table.
  ASSERT_TRUE(d.m_levels);
  EXPECT_EQ(d.m_levels->Count(), 4u);
  ASSERT_TRUE(d.m_skinRVWatchCounts);
  EXPECT_EQ(d.m_skinRVWatchCounts->Items(), std::vector<std::int32_t>(6, 0));
  // Completing a fresh record is not damage, so neither a damage note nor a warning may appear.
  EXPECT_TRUE(SaveDataManagerTestDamage(notes).empty());
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Warning), 0u);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "loading does not save";

  // With a record on disk the next run loads it, and that ends the first launch.
  Manager().Save();
  Start(4);
  EXPECT_FALSE(m_firstLaunch);
  EXPECT_FALSE(game::LaunchState::IsFirstLaunch());
}

TEST_F(SaveDataManagerTest, LevelEntriesAndWatchCountsGrowToTheContentAndNeverShrink) {
  // Ten level entries in the file, read with content of 12 and then 8 levels. The last entry gets
  // recognisable values to show that growing leaves it in place.
  SaveData saved = pftest::SaveSampleLarge(10, 3);
  (*saved.m_levels)[9] = {777, 2, true};
  saved.m_skinRVWatchCounts = helperkit::GrowableList<std::int32_t>(std::vector<std::int32_t>{1, 2, 3});
  WriteRecord(saved);
  Start(12);
  EXPECT_FALSE(m_firstLaunch);
  ASSERT_EQ(Data().m_levels->Count(), 12u);
  EXPECT_EQ((*Data().m_levels)[9], (game::LevelSaveData{777, 2, true}));
  EXPECT_EQ((*Data().m_levels)[11], game::LevelSaveData());
  EXPECT_EQ(Data().m_skinRVWatchCounts->Items(), (std::vector<std::int32_t>{1, 2, 3, 0, 0, 0}));

  // The run with 12 levels did not save, so the file still has 10 entries. All of them stay
  // although the content has 8 levels; cutting the list would lose the player's results.
  Start(8);
  EXPECT_EQ(Data().m_levels->Count(), 10u);
}

TEST_F(SaveDataManagerTest, TheArrowSlotIsFilledOnlyWhenItIsZero) {
  SaveData saved;
  saved.m_equippedArrowSkin = 4;  // an arrow skin the player does not own
  WriteRecord(saved);
  Start();
  // 4 is an arrow skin, so the slot counts as filled. The first arrow skin is then neither
  // equipped nor unlocked, and skin 0 stands alone in the list.
  EXPECT_EQ(Data().m_equippedArrowSkin, 4);
  EXPECT_EQ(Data().m_unlockedSkinIndices->Items(), (std::vector<std::int32_t>{0}));

  // With the first arrow skin at index 0 the stored 0 reads as "none" at every load, to the same result.
  m_table = pftest::MakeGameSkinTable("ACCA");
  WriteRecord(SaveData());
  // The second pass loads what the first one saved. The arrow slot is filled again, but skin 0
  // must not be added to the unlocked list twice.
  for (int run = 0; run < 2; ++run) {
    Start();
    EXPECT_EQ(Data().m_equippedArrowSkin, 0);
    EXPECT_EQ(Data().m_unlockedSkinIndices->Items(), (std::vector<std::int32_t>{0}));
    Manager().Save();
  }
}

TEST_F(SaveDataManagerTest, AnUnreadableFileIsKeptAsideBeforeAFreshRecordIsUsed) {
  const std::string garbage = "this is no save file at all";
  {
    // The inner block closes the stream, so the bytes are on disk before Start reads the file.
    std::ofstream out(SaveFile(), std::ios::binary);
    out << garbage;
  }
  Start();
  // An unreadable file counts as a first launch, unlike a file that loads and then needs repairs.
  EXPECT_TRUE(m_firstLaunch);
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Warning, "Unreadable save data file kept as"));
  const std::string aside = SaveFile() + ".unreadable";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(SaveDataManagerTestBytes(aside), garbage);
  Manager().AddCoins(5);
  Manager().Save();
  EXPECT_EQ(ReadRecord().m_coins, 5);
  EXPECT_EQ(SaveDataManagerTestBytes(aside), garbage) << "the new save leaves the old bytes alone";
}

// A later version's file loads; the first save keeps a copy with what this version cannot hold.
TEST_F(SaveDataManagerTest, AFileWithUnknownMembersIsCopiedAsideBeforeTheFirstSaveDropsThem) {
  const SaveData saved = pftest::SaveSampleFull();
  WriteGraph(pftest::SaveGraphWithUnknownMembers(saved));
  // Taken before the manager runs, as the reference for the copy.
  const std::string original = SaveDataManagerTestBytes(SaveFile());
  // An earlier copy (another run's) stays as it is; this run's copy takes the next free name.
  const std::string earlier = SaveFile() + ".kept";
  { std::ofstream(earlier, std::ios::binary) << "an earlier copy"; }

  Start();
  EXPECT_FALSE(m_firstLaunch) << "the record loads";
  EXPECT_EQ(Data().m_coins, saved.m_coins);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning,
                           "Save data holds members this version does not know: LevelSaveData.bestTime, "
                           "SaveData.m_addedLater, Settings.hapticsStrength"));
  EXPECT_FALSE(std::filesystem::exists(earlier + ".1")) << "loading writes nothing";

  Manager().AddCoins(7);
  Manager().Save();
  // The earlier copy holds the name .kept, so this one becomes .kept.1. The next free name would
  // be .kept.2, which the end of the test checks for.
  const std::string copy = earlier + ".1";
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Warning,
                                     "Save data file copied to " + copy + " before saving over it"));
  EXPECT_EQ(SaveDataManagerTestBytes(copy), original) << "the copy is the file as it was";
  EXPECT_EQ(SaveDataManagerTestBytes(earlier), "an earlier copy");
  EXPECT_EQ(ReadRecord().m_coins, saved.m_coins + 7);
  // The new file has lost the unknown members, so the copy is the place that still has them.
  game::SaveDataFile::LoadResult now = game::SaveDataFile::Load(SaveFile());
  EXPECT_TRUE(now.unknownMembers.empty()) << "the saved record holds only this version's members";

  // Later saves have nothing more to keep.
  Manager().Save();
  EXPECT_FALSE(std::filesystem::exists(earlier + ".2"));
}

TEST_F(SaveDataManagerTest, WithoutACopyTheFileWithUnknownMembersIsNotReplaced) {
  WriteGraph(pftest::SaveGraphWithUnknownMembers(pftest::SaveSampleFull()));
  const std::string original = SaveDataManagerTestBytes(SaveFile());
  Start();
  // The copy is written beside its name first; a folder standing there makes it fail.
  const std::string blocker = SaveFile() + ".kept.tmp" + std::to_string(::getpid());
  ASSERT_TRUE(std::filesystem::create_directory(blocker));
  Manager().AddCoins(7);
  // With no copy possible the save must give up before it replaces the file, or the unknown
  // members would be gone for good.
  Manager().Save();
  EXPECT_TRUE(
      GetLog().Has(engine::LogLevel::Error, "Failed to keep a copy of the save data file: " + SaveFile()));
  EXPECT_EQ(SaveDataManagerTestBytes(SaveFile()), original);

  // The coins were added once, before the failed save. They are still in memory, so this save
  // writes the copy and also the 7 coins.
  std::filesystem::remove(blocker);
  Manager().Save();
  EXPECT_EQ(SaveDataManagerTestBytes(SaveFile() + ".kept"), original) << "the next save tries again";
  EXPECT_EQ(ReadRecord().m_coins, pftest::SaveSampleFull().m_coins + 7);
}

// A save killed mid-write leaves its temporary file; the next run removes it, unless its writer lives.
TEST_F(SaveDataManagerTest, TemporaryFilesOfDeadSaversAreRemovedAtStart) {
  WriteRecord(pftest::SaveSampleFull());
  // A child that has ended and been waited for supplies a process id that was real but no longer
  // belongs to a running process.
  pftest::ChildProcess finished;
  ASSERT_TRUE(finished.Start({"true"}));
  const pid_t gone = finished.Pid();
  finished.Wait();
  const std::string stale = SaveFile() + ".tmp" + std::to_string(gone);
  // The parent of the test process stands in for a saver that is still at work.
  const std::string live = SaveFile() + ".tmp" + std::to_string(::getppid());
  // The x breaks the form of .tmp followed by digits, so the cleanup must leave this file alone
  // although the id in it is dead.
  const std::string other = SaveFile() + ".tmpx" + std::to_string(gone);
  for (const std::string& file : {stale, live, other}) {
    std::ofstream(file, std::ios::binary) << "partial";
  }
  Start();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "Removed an unfinished save data file: " + stale));
  EXPECT_TRUE(std::filesystem::exists(live)) << "its writer may still finish";
  EXPECT_TRUE(std::filesystem::exists(other)) << "not a name our saves use";
  EXPECT_EQ(Data().m_coins, pftest::SaveSampleFull().m_coins);
}

// Values a file can hold that the game cannot use are repaired at load, and each repair is logged.
TEST_F(SaveDataManagerTest, DamagedValuesAreRepairedAndLogged) {
  // damage spoils a good record, check looks at the record after loading, and repairs lists the
  // expected damage notes in order.
  struct Case {
    const char* name;
    std::function<void(SaveData&)> damage;
    std::function<void(const SaveData&)> check;
    std::vector<std::string> repairs;
  };
  // A cleared arrow slot goes through the same filling as a fresh one: -7 becomes 0, and the 0
  // then becomes the first arrow skin, 2. In this table 3 is a character skin and 4 an arrow skin,
  // so each is valid in one slot and wrong in the other.
  const Case cases[] = {
      {"character skin outside the table",
       [](SaveData& d) { d.m_equippedCharacterSkin = 99; },
       [](const SaveData& d) { EXPECT_EQ(d.m_equippedCharacterSkin, 0); },
       {"m_equippedCharacterSkin 99 is no character skin; set to 0"}},
      {"character slot holding an arrow skin",
       [](SaveData& d) { d.m_equippedCharacterSkin = 4; },
       [](const SaveData& d) { EXPECT_EQ(d.m_equippedCharacterSkin, 0); },
       {"m_equippedCharacterSkin 4 is no character skin; set to 0"}},
      {"arrow skin outside the table",
       [](SaveData& d) { d.m_equippedArrowSkin = -7; },
       [](const SaveData& d) { EXPECT_EQ(d.m_equippedArrowSkin, 2) << "the first arrow skin"; },
       {"m_equippedArrowSkin -7 is no arrow skin; cleared"}},
      {"arrow slot holding a character skin",
       [](SaveData& d) { d.m_equippedArrowSkin = 3; },
       [](const SaveData& d) { EXPECT_EQ(d.m_equippedArrowSkin, 2); },
       {"m_equippedArrowSkin 3 is no arrow skin; cleared"}},
      {"negative daily indices",
       [](SaveData& d) {
         // Two bad fields give two notes, the start index before the count.
         d.m_dailyRewardStartIndex = -3;
         d.m_dailyRewardCount = -1;
       },
       [](const SaveData& d) {
         EXPECT_EQ(d.m_dailyRewardStartIndex, 0);
         EXPECT_EQ(d.m_dailyRewardCount, 0);
       },
       {"m_dailyRewardStartIndex -3 is negative; set to 0", "m_dailyRewardCount -1 is negative; set to 0"}},
      {"daily indices past the calendar",
       [](SaveData& d) {
         // The start is repaired first and the count is measured against the repaired value: 40
         // becomes 10, which leaves 10 - 10 = 0 for the count.
         d.m_dailyRewardStartIndex = 40;
         d.m_dailyRewardCount = 2;
       },
       [](const SaveData& d) {
         EXPECT_EQ(d.m_dailyRewardStartIndex, 10);
         EXPECT_EQ(d.m_dailyRewardCount, 0);
       },
       {"m_dailyRewardStartIndex 40 is past the 10 daily rewards; set to 10",
        "m_dailyRewardCount 2 runs past the 10 daily rewards; set to 0"}},
      {"an unlocked range past the calendar's end",
       [](SaveData& d) {
         // The start is valid, but 7 + 4 = 11 passes the end by one, so the count is cut to 10 - 7
         // = 3 instead of being cleared.
         d.m_dailyRewardStartIndex = 7;
         d.m_dailyRewardCount = 4;
       },
       [](const SaveData& d) { EXPECT_EQ(d.m_dailyRewardCount, 3); },
       {"m_dailyRewardCount 4 runs past the 10 daily rewards; set to 3"}},
      {"a stamp that is no date",
       [](SaveData& d) { d.m_timeLastDailyRewardRV = -5; },
       [](const SaveData& d) { EXPECT_EQ(d.m_timeLastDailyRewardRV, 0); },
       {"m_timeLastDailyRewardRV -5 is no valid date; set to 0 (never)"}},
      {"negative level index",
       [](SaveData& d) { d.m_levelIndex = -2; },
       [](const SaveData& d) { EXPECT_EQ(d.m_levelIndex, 0); },
       {"m_levelIndex -2 is negative; set to 0"}},
  };
  for (const Case& c : cases) {
    SaveData saved = pftest::SaveSampleFull();
    // Gives the skin and daily reward fields valid values: 1 is a character skin, 4 an arrow skin,
    // and 2 + 1 stays within the 10 rewards. The notes then come from the case's own damage.
    saved.m_equippedCharacterSkin = 1;
    saved.m_equippedArrowSkin = 4;
    saved.m_dailyRewardStartIndex = 2;
    saved.m_dailyRewardCount = 1;
    c.damage(saved);
    WriteRecord(saved);
    // Without this, a warning logged in an earlier case could satisfy the check for this one.
    GetLog().Clear();
    const auto notes = Start();
    EXPECT_FALSE(m_firstLaunch) << c.name << ": a repaired file is no first launch";
    // The lists are compared whole, so an unexpected extra repair fails as well as a missing one.
    EXPECT_EQ(SaveDataManagerTestDamage(notes), c.repairs) << c.name;
    for (const std::string& repair : c.repairs) {
      EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "Save data repaired: " + repair)) << c.name;
    }
    c.check(Data());
    EXPECT_EQ(Data().m_coins, saved.m_coins) << c.name << ": the rest of the progress is kept";
    EXPECT_EQ(Data().m_levelCount, saved.m_levelCount) << c.name;
  }
}

// A null settings record and null level entries would crash the game; they load as fresh ones.
TEST_F(SaveDataManagerTest, MissingSettingsAndNullLevelEntriesBecomeFreshOnes) {
  SaveData saved = pftest::SaveSampleFull();
  // A valid arrow skin keeps this slot out of the damage notes, which should name the two holes
  // alone.
  saved.m_equippedArrowSkin = 4;
  WriteGraph(pftest::SaveGraphWithHoles(saved));
  const auto notes = Start();
  EXPECT_FALSE(m_firstLaunch);
  EXPECT_EQ(SaveDataManagerTestDamage(notes),
            (std::vector<std::string>{"m_settings was missing; fresh settings used",
                                      "m_levels item 1 was null; a fresh entry used"}));
  EXPECT_EQ(Data().m_settings, game::Settings());
  // The null entry is replaced where it stands. Removing it would move the result of item 2 to
  // item 1.
  ASSERT_EQ(Data().m_levels->Count(), 3u);
  EXPECT_EQ((*Data().m_levels)[0], (*saved.m_levels)[0]);
  EXPECT_EQ((*Data().m_levels)[1], game::LevelSaveData());
  EXPECT_EQ((*Data().m_levels)[2], (*saved.m_levels)[2]);
  EXPECT_EQ(Data().m_leaderboardTotalScore, saved.m_leaderboardTotalScore);
  Manager().Save();
  EXPECT_EQ(ReadRecord().m_settings, game::Settings()) << "the next save writes the repaired record";
}

TEST_F(SaveDataManagerTest, CoinsAreAddedWithoutABoundAndReportedToTheDisplay) {
  Start();
  Manager().AddCoins(30);
  Manager().AddCoins(-50, 0.25f);
  EXPECT_EQ(Manager().GetCoins(), -20) << "the callers check for enough coins";
  // One report for each call, with the new total and the signed change: 30 - 50 = -20.
  ASSERT_EQ(m_display.changes.size(), 2u);
  EXPECT_EQ(m_display.changes[1].newAmount, -20);
  EXPECT_EQ(m_display.changes[1].amountAdded, -50);
  EXPECT_FLOAT_EQ(m_display.changes[1].delay, 0.25f);
  // The display is optional: without one the amount still changes, from -20 to -19.
  Manager().SetCurrencyDisplay(nullptr);
  Manager().AddCoins(1);
  EXPECT_EQ(Manager().GetCoins(), -19);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "coins do not save by themselves";
}

TEST_F(SaveDataManagerTest, EquippedSkinsLiveInTheSlotOfTheirCategory) {
  Start();
  // No category is passed, as the slot follows from the skin's own entry in the table.
  Manager().SetEquippedSkin(3);
  Manager().SetEquippedSkin(4);
  Manager().SetEquippedSkin(42);  // outside the table: ignored
  EXPECT_EQ(Manager().GetEquippedSkin(0), 3);
  EXPECT_EQ(Manager().GetEquippedSkin(1), 4);
  EXPECT_EQ(Manager().GetEquippedSkin(2), 4) << "every category but 0 is the arrow slot";
  // The calls below set this to the equipped skin's index. It starts at -1, which is no skin, so a
  // call that left it alone would be noticed.
  int index = -1;
  game::CharacterSkinObject* character = Manager().GetEquippedCharacterSkinPrefab(index);
  EXPECT_EQ(index, 3);
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->GetGameObject().GetName(), "Skin3");
  game::ArrowSkinObject* arrow = Manager().GetEquippedArrowSkinPrefab(index);
  EXPECT_EQ(index, 4);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetGameObject().GetName(), "Skin4");
}

TEST_F(SaveDataManagerTest, SmallAccessorsReadAndWriteTheRecordAndRefuseIndicesWithoutAnEntry) {
  // Two levels, so indices 0 and 1 have entries and 2 is the first one past the end.
  Start(2);
  Manager().SetHasUserConsentAdvertising(true);
  Manager().SetHasSeenPrivacyPolicy(true);
  EXPECT_TRUE(Manager().HasUserConsentAdvertising());
  EXPECT_FALSE(Manager().HasUserConsentAnalytics());
  EXPECT_TRUE(Data().m_hasSeenPrivacyPolicy);
  // Data gives the live record, so a change made through it shows in the manager's accessors at
  // once.
  Data().m_settings.vibration = false;
  EXPECT_FALSE(Manager().IsVibrationOn());

  Manager().UnlockBonusLevel(1);
  // Indices outside the list are ignored on either side. The count checked below shows that the
  // list does not grow to make room.
  Manager().UnlockBonusLevel(2);
  Manager().UnlockBonusLevel(-1);
  EXPECT_TRUE(Manager().HasUnlockedBonusLevel(1));
  EXPECT_FALSE(Manager().HasUnlockedBonusLevel(0));
  EXPECT_FALSE(Manager().HasUnlockedBonusLevel(2));
  EXPECT_EQ(Data().m_levels->Count(), 2u);

  // The table has 6 skins, so 5 is the last index with a count. Writing to 6 is ignored, and
  // reading an index without an entry gives 0.
  Manager().SetRVWatchCount(5, 3);
  Manager().SetRVWatchCount(6, 3);
  EXPECT_EQ(Manager().GetRVWatchCount(5), 3);
  EXPECT_EQ(Manager().GetRVWatchCount(6), 0);
  EXPECT_EQ(Manager().GetRVWatchCount(-1), 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "none of these saves";
}

TEST_F(SaveDataManagerTest, TheSkinSystemWorksOnTheSavedRecordAndSavesItsChanges) {
  Start();
  Manager().AddCoins(1000);
  m_table->m_dataArray[3].m_flags = helperkit::SkinFlags::BuyWithCoins;
  // A price of 400 leaves 1000 - 400 = 600 coins.
  m_table->m_dataArray[3].m_costCoins = 400;
  ASSERT_TRUE(System().BuySkin(3, "skin_selection_buy"));
  ASSERT_TRUE(System().EquipSkin(3));
  // Read from disk without a call to Manager().Save, so the skin system itself must have saved the
  // purchase and the equipped skin.
  const SaveData onDisk = ReadRecord();
  EXPECT_EQ(onDisk.m_coins, 600);
  EXPECT_EQ(onDisk.m_equippedCharacterSkin, 3);
  EXPECT_TRUE(onDisk.m_unlockedSkinIndices->Contains(3));
}

// A watched advertisement that does not unlock yet is on disk at once: a game killed right after it
// (no later save) keeps the count in the next run.
TEST_F(SaveDataManagerTest, AWatchedAdvertisementCountSurvivesAKill) {
  Start();
  m_table->m_dataArray[3].m_flags = helperkit::SkinFlags::WatchRV;
  // Three watches are needed. Two come before the restart and one after it, so the count has to
  // pass through the file to reach three.
  m_table->m_dataArray[3].SetRVWatchCount(3);
  System().AddRVWatchCount(3, "rv_skin_selection_watch_count");
  System().AddRVWatchCount(3, "rv_skin_selection_watch_count");
  Start();  // the next run reads only what the file holds
  EXPECT_EQ((*Data().m_skinRVWatchCounts)[3], 2);
  EXPECT_FALSE(System().HasUnlockedSkin(3));
  System().AddRVWatchCount(3, "rv_skin_selection_watch_count");
  Start();
  // The third watch unlocks the skin and equips it as well, and both have reached the file by the
  // time of this Start.
  EXPECT_TRUE(System().HasUnlockedSkin(3));
  EXPECT_EQ(Data().m_equippedCharacterSkin, 3);
}

// The application controller authors the manager as a nested record: its switch and its skin table.
TEST_F(SaveDataManagerTest, TheManagerIsAuthoredAsARecordWithItsSkinTable) {
  // The table refers to this prefab by the asset name c, and the manager's record refers to the
  // table in turn, so both files have to be in the content folder.
  m_dir.Write("content/c.json", R"({"name": "C", "components": [{"type": "CharacterSkinObject"}]})");
  m_dir.Write("content/table.json",
              R"({"type": "SkinTable", "m_dataArray": [{"m_name": "C", "m_object": {"asset": "c"}}]})");
  engine::AssetDatabase assets(m_dir.Path() + "/content");
  const auto json = engine::ParseJson(R"({"m_resetSaveData": true, "m_skinTable": {"asset": "table"}})");
  ASSERT_TRUE(json);
  std::vector<std::string> errors;
  // Problems met while reading go into errors, so the test checks that list as well as the fields.
  engine::ReadContext ctx("content/game.json", &errors, &assets);
  game::SaveDataManager manager;
  // The codec fills a manager that already exists; no save file and no Start take part here.
  engine::FieldCodec<game::SaveDataManager>::Read(manager, *json, ctx);
  EXPECT_TRUE(errors.empty()) << pftest::JoinLines(errors);
  EXPECT_TRUE(manager.m_resetSaveData);
  ASSERT_TRUE(manager.GetSkinTable());
  EXPECT_EQ(manager.GetSkinTable()->Count(), 1);
}

}  // namespace
