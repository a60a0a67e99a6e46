/*
 * Drives the pratfall command line through RunPratfall and checks the exit code and, depending on
 * the test, the printed text, the log or the files a run leaves behind. In the tables, 0 stands
 * for success, 2 for options, scripts or content that are refused, and 1 for a well-formed command
 * that could not do its work, such as dumping a file that is not a save. The runs share one
 * process, so several tests also check that nothing from one run leaks into the next. Data folders
 * are temporary, and cases within a test may share one, so their order can matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/VantrelSDK.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "game/save/SaveDataFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/RunPratfall.h"

namespace {

using pftest::RunPratfall;

// The source tree's content, located by the PF_SOURCE_DIR macro. Runs that have to reach the game
// name it with --content-dir instead of relying on a default lookup.
std::string Content() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

TEST(CommandLineTest, ExitCodesFollowTheConventions) {
  pftest::TempDir data;
  const std::string save = data.Path() + "/savedata.dat";
  // The save dump cases that give just --data-dir find this file by its name, savedata.dat.
  // Without it they would end with 1 like the case for the empty folder, so a failed write stops
  // the test here.
  ASSERT_TRUE(game::SaveDataFile::Save(game::SaveData(), data.Path(), save));
  const std::string garbage = data.Write("garbage.dat", "no stream here");
  // The arguments are those after the program name, in the order they would be typed.
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // The table runs from top to bottom against one data folder, so a case sees whatever earlier
  // ones left there. The two stats cases expect no store yet and stand ahead of the run that
  // accepts the consent.
  const std::vector<Case> cases = {
      {{"--version"}, 0},
      {{"--help"}, 0},
      {{"--frames", "many"}, 2},
      {{"--frames", "-3"}, 2},
      {{"--window", "wide"}, 2},
      {{"--window", "10x10"}, 2},
      {{"--now", "yesterday"}, 2},
      {{"--no-such-option"}, 2},
      {{"content", "check", Content()}, 0},
      {{"content", "check", data.Path() + "/nowhere"}, 2},
      {{"--headless", "--frames", "3", "--data-dir", data.Path(), "--content-dir", Content()}, 0},
      {{"--headless", "--frames", "3", "--data-dir", data.Path(), "--content-dir", data.Path() + "/nowhere"},
       2},
      {{"--headless", "--screenshot", data.Path() + "/shot.png", "--data-dir", data.Path()}, 2},
      {{"save", "dump", save}, 0},
      {{"save", "dump", "--data-dir", data.Path()}, 0},
      {{"--data-dir", data.Path(), "save", "dump", "--json"}, 0},
      {{"save", "dump", "--data-dir", data.Path() + "/empty"}, 1},
      {{"save", "dump", garbage}, 1},
      {{"save", "check", save, "--levels", "5"}, 0},
      {{"save", "check", garbage}, 1},
      {{"save", "check"}, 2},
      {{"save", "check", save, "--levels", "-1"}, 2},
      {{"save"}, 2},
      {{"save", "mend", save}, 2},
      {{"sandbox", "ragdoll-drop", "--seconds", "1", "--json", "--content-dir", Content()}, 0},
      {{"sandbox", "ragdoll-drop", "--count", "0", "--content-dir", Content()}, 2},
      {{"sandbox", "ragdoll-drop", "--height", "tall"}, 2},
      {{"sandbox"}, 2},
      {{"--headless", "--monkey", "--input-script", garbage, "--data-dir", data.Path()}, 2},
      {{"--headless", "--monkey", "--seed", "-4", "--data-dir", data.Path()}, 2},
      {{"--headless", "--monkey", "--autoplay", "--data-dir", data.Path()}, 2},
      {{"stats", "--data-dir", data.Path()}, 1},  // no analytics store yet
      {{"stats", "--data-dir", data.Path(), "--json"}, 1},
      {{"--headless", "--frames", "3", "--ad-sim", "fill=0.5,fail=0.2,early-close=0.1,latency=0",
        "--data-dir", data.Path(), "--content-dir", Content()},
       0},
      {{"--headless", "--frames", "3", "--autoplay", "--consent", "accept", "--data-dir", data.Path(),
        "--content-dir", Content()},
       0},
      {{"--headless", "--frames", "1", "--consent", "maybe", "--autoplay"}, 2},
  };
  for (const Case& c : cases) {
    // A mismatch does not stop the loop, and the bare codes would not tell which case failed, so
    // the arguments go into the failure message.
    std::string joined;
    for (const std::string& a : c.args) {
      joined += a + " ";
    }
    EXPECT_EQ(RunPratfall(c.args), c.code) << joined;
  }
}

// Input from outside is bounded where it enters: no endless read, no allocation a number asks for,
// no empty folder name standing for the player's own folder.
TEST(CommandLineTest, UnboundedOrEmptyInputIsRefusedWithAClearMessage) {
  pftest::TempDir data;
  const std::string save = data.Path() + "/savedata.dat";
  ASSERT_TRUE(game::SaveDataFile::Save(game::SaveData(), data.Path(), save));
  struct Case {
    std::vector<std::string> args;
    int code;
    // Text that must occur somewhere in the output. An empty one asks for nothing, because
    // searching for an empty string gives position 0 and not npos, so such a case checks its exit
    // code alone.
    std::string message;
  };
  // /dev/zero has no end, so a reader that waited for one would hang or fill the memory; it has to
  // be turned away by its file type before reading. As an input script it gives 2, as a save file
  // 1. For --levels, 10000 is accepted and 2000000000 is not, which shows that the upper limit
  // itself belongs to the range.
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "1", "--data-dir", ""}, 2, "--data-dir: the folder name is empty"},
      {{"save", "dump", "--data-dir", ""}, 2, "--data-dir: the folder name is empty"},
      {{"--headless", "--frames", "1", "--data-dir", data.Path(), "--content-dir", Content(),
        "--input-script", "/dev/zero"},
       2,
       "/dev/zero: cannot read the input script: not a regular file"},
      {{"save", "check", save, "--levels", "2000000000"},
       2,
       "--levels: Value 2000000000 not in range 0 to 10000"},
      {{"save", "check", save, "--levels", "10000"}, 0, ""},
      {{"save", "check", "/dev/zero"}, 1, "not a regular file"},
      {{"save", "dump", "/dev/zero"}, 1, "not a regular file"},
      {{"stats", "--data-dir", ""}, 2, "--data-dir: the folder name is empty"},
      {{"--headless", "--frames", "1", "--ad-sim", "fill=2"}, 2, "--ad-sim: fill takes a number from 0 to 1"},
      {{"--headless", "--frames", "1", "--ad-sim", "speed=1"}, 2, "--ad-sim: unknown key 'speed'"},
      {{"--headless", "--frames", "1", "--consent", "accept"},
       2,
       "--consent answers for the built-in player"},
      {{"--headless", "--frames", "1", "--data-dir", data.Path(), "--open", "attic"},
       2,
       "takes one of settings|cheats|daily|levels|widgets|skins|pushers"},
      {{"--headless", "--frames", "5", "--data-dir", data.Path(), "--content-dir", Content(), "--open",
        "levels"},
       0,
       ""},
      {{"--headless", "--frames", "120", "--open", "pushers", "--data-dir", data.Path(), "--content-dir",
        Content()},
       0,
       "window opened: pushers"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) {
      // The quotes make an empty argument visible: the folder option with no name reads
      // '--data-dir' '' in the message.
      joined += "'" + a + "' ";
    }
    std::string out;
    std::string err;
    EXPECT_EQ(RunPratfall(c.args, out, err), c.code) << joined;
    // Both streams are searched as one text, so a case does not depend on which of them carries
    // its message.
    EXPECT_NE((out + err).find(c.message), std::string::npos) << joined << ": " << out << err;
  }
  // Checked after the whole table, so it covers the runs that finish their frames in this folder
  // as well as the refused ones.
  EXPECT_FALSE(std::filesystem::exists(data.Path() + "/preferences.json")) << "no run wrote anything here";
}

// Runs made one after another in one process: an error an earlier one logged is not the next's.
TEST(CommandLineTest, ARunFailsOnlyOnTheErrorsItLogsItself) {
  pftest::TempDir data;
  {
    // The block ends this capture before RunPratfall is called, so the run starts with the error
    // already logged. If a run judged itself by everything the process had logged so far, the
    // expected 0 would turn into a failure.
    engine::LogCapture quiet;
    engine::Log::Error("left over from an earlier run");
  }
  EXPECT_EQ(
      RunPratfall({"--headless", "--frames", "3", "--data-dir", data.Path(), "--content-dir", Content()}), 0);
}

TEST(CommandLineTest, TheGameSceneLoadsTheSaveAndWritesItBackWhenTheRunEnds) {
  pftest::TempDir data;
  const std::string save = data.Path() + "/savedata.dat";
  // As in the test of --no-ads below, 60 frames take the run past the boot scene and into the game
  // scene.
  const std::vector<std::string> run = {"--headless", "--frames",      "60",     "--data-dir",
                                        data.Path(),  "--content-dir", Content()};
  ASSERT_EQ(RunPratfall(run), 0);
  game::SaveDataFile::LoadResult first = game::SaveDataFile::Load(save);
  ASSERT_EQ(first.status, helperkit::SaveLoadStatus::Loaded) << "a first launch saves when it quits";
  // Only two fields of the first run's record change, the rest stays as the game wrote it. A
  // second run that began with a fresh record and saved it on quitting would overwrite 4321 and
  // 98765, and the last two checks would fail.
  game::SaveData record = first.data;
  record.m_coins = 4321;
  record.m_leaderboardTotalScore = 98765;
  ASSERT_TRUE(game::SaveDataFile::Save(record, data.Path(), save));
  ASSERT_EQ(RunPratfall(run), 0);
  game::SaveDataFile::LoadResult second = game::SaveDataFile::Load(save);
  ASSERT_EQ(second.status, helperkit::SaveLoadStatus::Loaded);
  EXPECT_EQ(second.data.m_coins, 4321);
  EXPECT_EQ(second.data.m_leaderboardTotalScore, 98765);
}

TEST(CommandLineTest, BadContentOrScriptsStopTheRunBeforeItStarts) {
  pftest::TempDir dir;
  // A full copy of the shipped content with one bad level added, so that the level is the only
  // thing that can bring the exit code 2.
  std::filesystem::copy(Content(), dir.Path() + "/content", std::filesystem::copy_options::recursive);
  dir.Write("content/levels/broken.json", "{\"name\": \"Broken\", \"layer\": \"Lava\"}");
  EXPECT_EQ(RunPratfall({"--headless", "--frames", "1", "--data-dir", dir.Path() + "/data", "--content-dir",
                         dir.Path() + "/content"}),
            2);
  // The shipped content is used again from here on, so this refusal comes from the script alone.
  std::string script = dir.Write("script.txt", "f1 teleport 1 2\n");
  EXPECT_EQ(RunPratfall({"--headless", "--frames", "1", "--data-dir", dir.Path() + "/data", "--content-dir",
                         Content(), "--input-script", script}),
            2);
  std::string quit = dir.Write("quit.txt", "f2 quit\n");
  // No --frames is given, so the script's quit is the one thing that ends this run; if it were
  // ignored, the test would not return.
  EXPECT_EQ(RunPratfall({"--headless", "--data-dir", dir.Path() + "/data", "--content-dir", Content(),
                         "--input-script", quit}),
            0)
      << "a script can end a run that has no frame budget";
}

TEST(CommandLineTest, NoAdsSwitchesAdvertisementsOffForOneRun) {
  pftest::TempDir data;
  // Long enough for the boot scene to hand over to the game scene and its publisher SDK.
  const std::vector<std::string> run = {"--headless", "--frames",      "60",     "--data-dir",
                                        data.Path(),  "--content-dir", Content()};
  // The run with the switch goes first. The second run in the same process then shows that the
  // switch did not stay on, since it must log neither message.
  for (bool noAds : {true, false}) {
    SCOPED_TRACE(noAds ? "--no-ads" : "ads on");
    std::vector<std::string> args = run;
    if (noAds) {
      args.push_back("--no-ads");
    }
    // Made anew on each pass, so the messages of the first run cannot answer for the second.
    engine::LogCapture log;
    EXPECT_EQ(RunPratfall(args), 0);
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "advertisements switched off (--no-ads)"), noAds);
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "advertisements unavailable"), noAds);  // the SDK saw it
    EXPECT_FALSE(ads::VantrelSDK::AdsSwitchedOff());                                  // put back afterwards
  }
}

TEST(CommandLineTest, InterstitialsBetweenLevelsShowOnlyWithAds) {
  struct Case {
    const char* flag;  // null: none
    bool shown;
  };
  // Seed 1 and the 560 frames below belong together. A change to the first level or the built-in
  // player can move the win to a later frame, and both passes would then fail for want of any
  // interstitial message.
  for (const Case& c : {Case{nullptr, false}, Case{"--ads", true}}) {
    SCOPED_TRACE(c.flag != nullptr ? c.flag : "no flag");
    pftest::TempDir data;
    // The built-in player answers the consent window and wins the first level with this seed well
    // before frame 560, which asks for the interstitial "inter_level_complete".
    std::vector<std::string> args = {"--headless", "--autoplay", "--seed",        "1",      "--frames", "560",
                                     "--data-dir", data.Path(),  "--content-dir", Content()};
    if (c.flag != nullptr) {
      args.push_back(c.flag);
    }
    engine::LogCapture log;
    EXPECT_EQ(RunPratfall(args), 0);
    // Each pass expects one of the two messages and forbids the other. A run that never gets as
    // far as the interstitial therefore fails, instead of counting as one that did not show it.
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "interstitial shown: inter_level_complete"), c.shown);
    EXPECT_EQ(
        log.Has(engine::LogLevel::Info, "interstitial skipped (interstitials off): inter_level_complete"),
        !c.shown);
    EXPECT_EQ(log.Has(engine::LogLevel::Info, "interstitials off (--ads shows them)"), !c.shown);
    EXPECT_FALSE(ads::VantrelSDK::InterstitialsSwitchedOff());  // put back afterwards
  }
  EXPECT_EQ(RunPratfall({"--headless", "--frames", "1", "--ads", "--no-ads"}), 2);  // one or the other
}

TEST(CommandLineTest, AScreenshotRunDrawsTheGameSceneOffscreen) {
  // Has to come before the run, because SDL reads the variable when its video part starts. It
  // stays set for the rest of the test process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  pftest::TempDir data;
  const std::string shot = data.Path() + "/shot.png";
  pftest::LeakCheckPause driverAllocations;  // the OpenGL driver's, see LeakCheckPause
  // There is no --headless here: the run opens a real window on the offscreen driver and draws
  // with OpenGL.
  const int code = RunPratfall({"--frames", "90", "--screenshot", shot, "--data-dir", data.Path(),
                                "--content-dir", Content(), "--window", "640x360"});
  // Code 1 without a picture is taken to mean that the machine offers no OpenGL context. Code 1
  // with a picture, or another code, goes on to the checks below.
  if (code == 1 && !std::filesystem::exists(shot)) {
    GTEST_SKIP() << "no OpenGL context can be made here";
  }
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(std::filesystem::exists(shot));
  // A 640x360 picture has 691200 bytes of plain RGB, but a single flat colour packs to far less
  // than 10000 bytes as PNG, so the size tells a drawn scene from an empty one.
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);  // a picture, not a blank frame
  // A window run also logs to the data folder.
  EXPECT_TRUE(std::filesystem::exists(data.Path() + "/pratfall.log"));
}

}  // namespace
