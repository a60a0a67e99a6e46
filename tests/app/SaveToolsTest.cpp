/*
 * Tests the two save file tools: Dump, which prints a save as JSON, and Check, which reports what
 * loading would repair or could not hold. Each test writes a save into its own temporary folder,
 * runs a tool on it and compares the exit code and the text on the two streams. Whole records are
 * written through SaveDataFile, while object graphs with holes or extra members go through
 * SaveDataFunctions. Check also needs a content folder, since the skin table and the reward
 * calendar decide which stored values are valid.
 */
#include "app/SaveTools.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/content/JsonParser.h"
#include "game/save/SaveDataFile.h"
#include "helper_kit/save/SaveDataFunctions.h"
#include "tests/game/save/SaveDataSamples.h"
#include "tests/game/save/SaveGraphEdit.h"
#include "tests/support/EngineTest.h"

namespace {

class SaveToolsTest : public ::testing::Test {
 protected:
  // Gives the path without creating anything, so a test that has not called Write can use it to
  // name a missing save.
  std::string File() const { return m_dir.Path() + "/savedata.dat"; }
  // The ASSERT leaves this helper and not the calling test: after a failed save the test runs on,
  // already marked as failed.
  void Write(const game::SaveData& data) {
    ASSERT_TRUE(game::SaveDataFile::Save(data, m_dir.Path(), File()));
  }
  /// A content folder with three skins (character, character, arrow) and a calendar of three rewards.
  std::string Content() const {
    // The first two table rows share this one template, so three skins need two template files.
    // Calling Content() again writes the same text to the same paths, which lets a test use it
    // more than once.
    m_dir.Write("content/skins/c.json",
                R"({"name": "C", "components": [{"type": "Player"}, {"type": "CharacterSkinObject"}]})");
    m_dir.Write("content/skins/a.json", R"({"name": "A", "components": [{"type": "ArrowSkinObject"}]})");
    // A row's position is the index a save stores: 0 and 1 are character skins and 2 is the arrow
    // skin. The repair test depends on this order.
    m_dir.Write("content/skins/skin_table.json", R"({"type": "SkinTable", "m_dataArray": [
      {"m_name": "One", "m_object": {"asset": "skins/c"}}, {"m_name": "Two", "m_object": {"asset": "skins/c"}},
      {"m_name": "Three", "m_category": 1, "m_object": {"asset": "skins/a"}}]})");
    // Three entries matter here more than their amounts, because the number of rewards limits the
    // stored reward count.
    m_dir.Write("content/data/game_manager_data.json", R"({"type": "GameManagerData", "m_dailyRewards": [
      {"type": "Coins", "currencyAmount": 1}, {"type": "Coins", "currencyAmount": 2},
      {"type": "Coins", "currencyAmount": 3}]})");
    return m_dir.Path() + "/content";
  }

  pftest::TempDir m_dir;
  // Both streams keep growing through a test. A second call whose output is parsed or compared
  // whole therefore gets a fresh local stream.
  std::ostringstream m_out;
  std::ostringstream m_err;
};

TEST_F(SaveToolsTest, DumpPrintsTheRecordUnderItsFieldNames) {
  game::SaveData data = pftest::SaveSampleFull();
  // Makes the list null as opposed to empty. Its key must still be printed, with null as the
  // value.
  data.m_skinRVWatchCounts.reset();
  Write(data);
  ASSERT_EQ(pratfall::SaveTools::Dump(File(), false, m_out, m_err), 0) << m_err.str();
  const auto json = engine::ParseJson(m_out.str());
  ASSERT_TRUE(json && json->IsObject()) << m_out.str();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json->Members()) {
    keys.push_back(key);
  }
  // The vectors are compared in order, so this pins the sequence of the fields as well as their
  // names. A field added to the printed record has to be added here at the same place.
  const std::vector<std::string> expected = {"m_levelIndex",
                                             "m_numCompletedLevels",
                                             "m_settings",
                                             "m_hasSeenPrivacyPolicy",
                                             "m_hasConsentAnalytics",
                                             "m_hasConsentAdvertising",
                                             "m_levelCount",
                                             "m_gameplayStartCount",
                                             "m_coins",
                                             "m_unlockedSkinIndices",
                                             "m_equippedCharacterSkin",
                                             "m_skinRVWatchCounts",
                                             "m_hasSeenReviewPrompt",
                                             "m_levels",
                                             "m_timeLastDailyRewardUnlocked",
                                             "m_dailyRewardStartIndex",
                                             "m_dailyRewardCount",
                                             "m_timeLastDailyRewardRV",
                                             "m_equippedArrowSkin",
                                             "m_leaderboardTotalScore"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(json->Find("m_coins")->AsInteger(), -20);
  // Too large for 32 bits, whose unsigned limit is 4294967295, so a narrowing anywhere between the
  // save and the JSON would show.
  EXPECT_EQ(json->Find("m_leaderboardTotalScore")->AsInteger(), 123456789012LL);
  EXPECT_EQ(json->Find("m_timeLastDailyRewardUnlocked")->AsInteger(), data.m_timeLastDailyRewardUnlocked)
      << "time stamps as their exact 64-bit numbers";
  EXPECT_FALSE(json->Find("m_settings")->Find("sfxOn")->AsBool());
  EXPECT_EQ(json->Find("m_settings")->Find("graphicsQuality")->AsInteger(), 2);
  EXPECT_EQ(json->Find("m_unlockedSkinIndices")->Items().size(), 3u);
  EXPECT_TRUE(json->Find("m_skinRVWatchCounts")->IsNull()) << "a null list stays null";
  ASSERT_EQ(json->Find("m_levels")->Items().size(), 3u);
  EXPECT_EQ(json->Find("m_levels")->Items()[0].Find("highscore")->AsInteger(), 1200);
  EXPECT_TRUE(json->Find("m_levels")->Items()[0].Find("bonusLevelUnlocked")->AsBool());

  std::ostringstream oneLine;
  ASSERT_EQ(pratfall::SaveTools::Dump(File(), true, oneLine, m_err), 0);
  // The first line break is also the last character, so the output is a single line.
  EXPECT_EQ(oneLine.str().find('\n'), oneLine.str().size() - 1);
  // The one-line form must parse to the same value as the indented one: the flag may change the
  // layout and nothing else.
  EXPECT_EQ(engine::ParseJson(oneLine.str()), json);
}

TEST_F(SaveToolsTest, DumpShowsHolesAsNull) {
  // Saved as an edited graph, because the holes are put into the graph after the sample record has
  // been turned into one.
  ASSERT_TRUE(helperkit::SaveDataFunctions::Save(pftest::SaveGraphWithHoles(pftest::SaveSampleFull()),
                                                 m_dir.Path(), File()));
  ASSERT_EQ(pratfall::SaveTools::Dump(File(), true, m_out, m_err), 0) << m_err.str();
  const auto json = engine::ParseJson(m_out.str());
  ASSERT_TRUE(json);
  EXPECT_TRUE(json->Find("m_settings")->IsNull());
  // A hole keeps its place in the list. Entry 2 is still found at index 2, so no level's data
  // moves to another level.
  EXPECT_TRUE(json->Find("m_levels")->Items()[1].IsNull());
  EXPECT_FALSE(json->Find("m_levels")->Items()[2].IsNull());
}

TEST_F(SaveToolsTest, CheckListsTheRepairsLoadingMakes) {
  game::SaveData data = pftest::SaveSampleFull();
  data.m_equippedCharacterSkin = 2;  // the arrow skin
  // The same index is valid here, since row 2 is the arrow skin. The report must therefore name
  // the character skin and say nothing of this field.
  data.m_equippedArrowSkin = 2;
  // Starting at index 1 of 3 rewards leaves 3 - 1 = 2, so the count of 5 below is cut to 2.
  data.m_dailyRewardStartIndex = 1;
  data.m_dailyRewardCount = 5;
  Write(data);
  // The sample holds three levels and the game is said to have four, which gives the first repair.
  // Growing the list is not damage, hence 3 repairs but 2 of damage.
  ASSERT_EQ(pratfall::SaveTools::Check(File(), Content(), 4, false, m_out, m_err), 0) << m_err.str();
  const std::string report = m_out.str();
  EXPECT_EQ(report, File() +
                        ": loads; 3 repair(s) on loading, 2 of damage\n"
                        "  repaired: m_levels had 3 entries; fresh ones added up to 4\n"
                        "  damage repaired: m_equippedCharacterSkin 2 is no character skin; set to 0\n"
                        "  damage repaired: m_dailyRewardCount 5 runs past the 3 daily rewards; set to 2\n");
  EXPECT_EQ(m_err.str(), "");
  // The repairs are made in memory for the report. Loading the file again must give the unrepaired
  // record.
  EXPECT_EQ(game::SaveDataFile::Load(File()).data, data) << "checking changes nothing on disk";

  std::ostringstream json;
  ASSERT_EQ(pratfall::SaveTools::Check(File(), Content(), 4, true, json, m_err), 0);
  const auto parsed = engine::ParseJson(json.str());
  ASSERT_TRUE(parsed) << json.str();
  EXPECT_EQ(parsed->Find("status")->AsString(), "loaded");
  ASSERT_EQ(parsed->Find("repairs")->Items().size(), 3u);
  // Entry 1, in the order of the text report, is the character skin, one of the two repairs that
  // count as damage.
  EXPECT_TRUE(parsed->Find("repairs")->Items()[1].Find("damage")->AsBool());
}

TEST_F(SaveToolsTest, CheckNamesTheMembersTheRecordCannotHold) {
  ASSERT_TRUE(helperkit::SaveDataFunctions::Save(
      pftest::SaveGraphWithUnknownMembers(pftest::SaveSampleFull()), m_dir.Path(), File()));
  // Three levels match the sample, so no repair for a short level list joins the report.
  ASSERT_EQ(pratfall::SaveTools::Check(File(), Content(), 3, false, m_out, m_err), 0) << m_err.str();
  const std::string line = "  unknown member (copied aside before the game's first save): ";
  // The lines are searched for as one block, so they must follow each other directly and in this
  // order.
  EXPECT_NE(m_out.str().find(line + "LevelSaveData.bestTime\n" + line + "SaveData.m_addedLater\n" + line +
                             "Settings.hapticsStrength\n"),
            std::string::npos)
      << m_out.str();
  std::ostringstream json;
  ASSERT_EQ(pratfall::SaveTools::Check(File(), Content(), 3, true, json, m_err), 0);
  const auto parsed = engine::ParseJson(json.str());
  ASSERT_TRUE(parsed) << json.str();
  ASSERT_EQ(parsed->Find("unknownMembers")->Items().size(), 3u);
  EXPECT_EQ(parsed->Find("unknownMembers")->Items()[1].AsString(), "SaveData.m_addedLater");
}

TEST_F(SaveToolsTest, BadFilesGiveTheReasonAndExitCodeOne) {
  m_dir.Write("garbage.dat", "no stream here");
  EXPECT_EQ(pratfall::SaveTools::Check(m_dir.Path() + "/garbage.dat", Content(), 0, false, m_out, m_err), 1);
  // Check puts the verdict on a bad file into its normal output, because the verdict is its
  // report. The path must open the text; the detail after the byte position is left open.
  EXPECT_EQ(m_out.str().rfind(m_dir.Path() + "/garbage.dat: unreadable: at byte 0: ", 0), 0u) << m_out.str();
  std::ostringstream json;
  // Nothing has been written at File() in this test, so this is the missing save, told apart from
  // the unreadable one by its status.
  EXPECT_EQ(pratfall::SaveTools::Check(File(), Content(), 0, true, json, m_err), 1);
  const auto parsed = engine::ParseJson(json.str());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Find("status")->AsString(), "missing");
  EXPECT_EQ(pratfall::SaveTools::Dump(m_dir.Path() + "/garbage.dat", false, m_out, m_err), 1);
  // Dump has no record to print, so its reason goes to the error stream, unlike Check's.
  EXPECT_NE(m_err.str().find("garbage.dat: unreadable: at byte 0"), std::string::npos) << m_err.str();
  EXPECT_EQ(pratfall::SaveTools::Dump(File(), false, m_out, m_err), 1);
  EXPECT_NE(m_err.str().find("savedata.dat: no such save file"), std::string::npos) << m_err.str();
}

}  // namespace
