/*
 * Exchanges save files with a C# program run under Mono, in both directions. A record is turned
 * into a line-based text that the C# program also understands: in one test Mono writes a file from
 * that text and our reader and writer are held against it, in the other we write the file and Mono
 * dumps it back as text. The fixture compiles the program once before the first test and keeps its
 * path, or the reason it is unavailable, in static members that the tests share.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/SaveDataCodec.h"
#include "game/save/SaveDataFile.h"
#include "helper_kit/save/NrbfWriter.h"
#include "tests/game/save/SaveDataSamples.h"
#include "tests/helper_kit/save/NrbfStreamBuilder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

// Save files exchanged with an independent implementation: Mono's BinaryFormatter, driving the save
// classes declared as the game declares them (tests/game/save/interop/SaveInterop.cs, compiled here at
// test time into the build tree).
namespace {

using game::SaveData;

// Spelled out because std::to_string would turn a bool into 1 or 0.
std::string SaveDataInteropBool(bool value) {
  return value ? "true" : "false";
}

// Gives "null" for an absent list, otherwise capacity, version and the items: capacity 8, version
// 3 and items 4, 5, 6 become "list 8 3 [4,5,6]". An empty list ends in "[]", which keeps it
// distinct from null. The item argument turns one element into text.
template <typename List, typename Item>
std::string SaveDataInteropList(const std::optional<List>& list, Item item) {
  if (!list) {
    return "null";
  }
  std::string text =
      "list " + std::to_string(list->Capacity()) + " " + std::to_string(list->Version()) + " [";
  for (std::size_t i = 0; i < list->Count(); ++i) {
    text += (i == 0 ? "" : ",") + item((*list)[i]);
  }
  return text + "]";
}

// The record in SaveInterop.cs's text form: one "name=value" line per field.
std::string SaveDataInteropText(const SaveData& d) {
  // std::to_string is overloaded and cannot be passed as a template argument by itself, so a
  // lambda picks the Int32 form.
  const auto number = [](std::int32_t value) { return std::to_string(value); };
  // A level is joined with colons, for example 1200:3:true, since the comma already separates list
  // items.
  const auto level = [](const game::LevelSaveData& l) {
    return std::to_string(l.highscore) + ":" + std::to_string(l.stars) + ":" +
           SaveDataInteropBool(l.bonusLevelUnlocked);
  };
  // The order matters: the dump test compares the whole text with Mono's output, so a field moved
  // here must move in the C# program as well. Members of the settings record are flattened under a
  // dotted name.
  const std::pair<const char*, std::string> fields[] = {
      {"m_levelIndex", std::to_string(d.m_levelIndex)},
      {"m_numCompletedLevels", std::to_string(d.m_numCompletedLevels)},
      {"m_settings.sfxOn", SaveDataInteropBool(d.m_settings.sfxOn)},
      {"m_settings.musicOn", SaveDataInteropBool(d.m_settings.musicOn)},
      {"m_settings.vibration", SaveDataInteropBool(d.m_settings.vibration)},
      {"m_settings.graphicsQuality", std::to_string(d.m_settings.graphicsQuality)},
      {"m_hasSeenPrivacyPolicy", SaveDataInteropBool(d.m_hasSeenPrivacyPolicy)},
      {"m_hasConsentAnalytics", SaveDataInteropBool(d.m_hasConsentAnalytics)},
      {"m_hasConsentAdvertising", SaveDataInteropBool(d.m_hasConsentAdvertising)},
      {"m_levelCount", std::to_string(d.m_levelCount)},
      {"m_gameplayStartCount", std::to_string(d.m_gameplayStartCount)},
      {"m_coins", std::to_string(d.m_coins)},
      {"m_unlockedSkinIndices", SaveDataInteropList(d.m_unlockedSkinIndices, number)},
      {"m_equippedCharacterSkin", std::to_string(d.m_equippedCharacterSkin)},
      {"m_skinRVWatchCounts", SaveDataInteropList(d.m_skinRVWatchCounts, number)},
      {"m_hasSeenReviewPrompt", SaveDataInteropBool(d.m_hasSeenReviewPrompt)},
      {"m_levels", SaveDataInteropList(d.m_levels, level)},
      {"m_timeLastDailyRewardUnlocked", std::to_string(d.m_timeLastDailyRewardUnlocked)},
      {"m_dailyRewardStartIndex", std::to_string(d.m_dailyRewardStartIndex)},
      {"m_dailyRewardCount", std::to_string(d.m_dailyRewardCount)},
      {"m_timeLastDailyRewardRV", std::to_string(d.m_timeLastDailyRewardRV)},
      {"m_equippedArrowSkin", std::to_string(d.m_equippedArrowSkin)},
      {"m_leaderboardTotalScore", std::to_string(d.m_leaderboardTotalScore)},
  };
  std::string text;
  // The last line ends in a newline too, which the exact comparison with the dump depends on.
  for (const auto& [name, value] : fields) {
    text += std::string(name) + "=" + value + "\n";
  }
  return text;
}

struct SaveDataInteropScenario {
  const char* name;
  SaveData record;
};

// Both directions run over the same records, so a scenario added here is tested for reading and
// for writing. The name appears in failure messages.
std::vector<SaveDataInteropScenario> SaveDataInteropScenarios() {
  return {
      {"fresh record", SaveData()},
      {"every member set", pftest::SaveSampleFull()},
      {"extremes and long null run", pftest::SaveSampleExtremes()},
      {"long game", pftest::SaveSampleLarge(300, 40)},
  };
}

// Holds the compiled C# program for the suite. Without Mono, or when compiling fails, each test
// fails with the reason instead of being skipped.
class SaveDataInteropTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. Build fills in s_mono as it goes and reports a
  // failure through s_problem together with an empty path.
  static void SetUpTestSuite() { s_program = Build(s_problem); }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so RunMono is not reached with an
    // empty program path.
    if (s_program.empty()) {
      FAIL() << s_problem;
    }
  }

  // Compiles the C# program once per build (again when its source changes); processes running
  // side by side each compile into their own folder and move the result into place.
  static std::string Build(std::string& problem) {
    // Looked up before the check for an existing program, because RunMono needs the interpreter
    // even when nothing has to be compiled.
    s_mono = pftest::FindProgram("mono");
    const std::string mcs = pftest::FindProgram("mcs");
    if (s_mono.empty() || mcs.empty()) {
      problem =
          "the save interop tests need Mono's mcs and mono: install the Debian packages mono-mcs and "
          "mono-runtime (scripts/packages.txt lists them)";
      return "";
    }
    const std::filesystem::path source = PF_SOURCE_DIR "/tests/game/save/interop/SaveInterop.cs";
    const std::filesystem::path folder = PF_BINARY_DIR "/tests/interop";
    // The assembly's name comes from the file name; it must be the game's for the library record.
    const std::filesystem::path program = folder / "Assembly-CSharp.exe";
    std::error_code ec;
    // An existing program is reused when it is at least as new as its source; equal times count as
    // up to date.
    if (std::filesystem::exists(program, ec) &&
        std::filesystem::last_write_time(program, ec) >= std::filesystem::last_write_time(source, ec)) {
      return program.string();
    }
    // The process id keeps parallel test processes apart. The folder lies beneath the final one,
    // so creating it creates both, and the later rename stays within one directory tree.
    const std::filesystem::path scratch = folder / ("build." + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch, ec);
    std::string output;
    // The scratch file already has the final name, since the assembly is named when it is compiled
    // and a later rename of the file would not change that.
    const int rc = pftest::RunProcess(
        {mcs, "-nologo", "-out:" + (scratch / "Assembly-CSharp.exe").string(), source.string()}, &output);
    if (rc != 0) {
      problem = "mcs could not compile " + source.string() + ":\n" + output;
      return "";
    }
    // Moving the finished file into place, replacing an older one, means another process does not
    // find a half-written program under the final name.
    std::filesystem::rename(scratch / "Assembly-CSharp.exe", program, ec);
    // Called without ec on purpose of order: the check below still has to see the result of the
    // rename.
    std::filesystem::remove_all(scratch);
    if (ec) {
      problem = "cannot place " + program.string() + ": " + ec.message();
      return "";
    }
    return program.string();
  }

  // Runs the C# program; fails the test with its output when it does not succeed.
  static std::string RunMono(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {s_mono, s_program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    const int rc = pftest::RunProcess(argv, &output);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a string.
    EXPECT_EQ(rc, 0) << output;
    return output;
  }

  // An empty s_program means the build failed, and s_problem then says why.
  static inline std::string s_mono;
  static inline std::string s_program;
  static inline std::string s_problem;
};

// Mono writes each record; we read it field for field, and our writer gives the very same bytes.
TEST_F(SaveDataInteropTest, FilesMonoWritesReadFieldForFieldAndMatchOurBytes) {
  for (const SaveDataInteropScenario& scenario : SaveDataInteropScenarios()) {
    pftest::TempDir dir;
    const std::string text = dir.Write("record.txt", SaveDataInteropText(scenario.record));
    const std::string file = dir.Path() + "/savedata.dat";
    RunMono({"write", text, file});
    const game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(file);
    ASSERT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded) << scenario.name << ": " << loaded.error;
    // The text comparison comes first because its diff names the differing field; the comparison
    // of whole records after it covers the same data without the text form in between.
    EXPECT_EQ(SaveDataInteropText(loaded.data), SaveDataInteropText(scenario.record)) << scenario.name;
    EXPECT_EQ(loaded.data, scenario.record) << scenario.name;

    const auto theirs = pftest::ReadFileBytes(file);
    ASSERT_TRUE(theirs.has_value());
    // Built from the scenario's record and not from the loaded one, so a reading error cannot hide
    // a writing error.
    const auto ours = helperkit::NrbfWriter::Write(game::SaveDataCodec::ToGraph(scenario.record));
    ASSERT_TRUE(ours.Ok());
    // Counts the equal leading bytes, which gives the index of the first difference for the
    // message. If one stream is a prefix of the other, it ends at the shorter one's length.
    std::size_t same = 0;
    while (same < theirs->size() && same < ours.Value().size() && (*theirs)[same] == ours.Value()[same]) {
      ++same;
    }
    EXPECT_EQ(ours.Value(), *theirs) << scenario.name << ": the streams part at byte " << same;
  }
}

// We write each record; Mono's BinaryFormatter reads it back to the same fields, capacities and versions.
TEST_F(SaveDataInteropTest, FilesWeWriteReadInMono) {
  for (const SaveDataInteropScenario& scenario : SaveDataInteropScenarios()) {
    pftest::TempDir dir;
    const std::string file = dir.Path() + "/savedata.dat";
    ASSERT_TRUE(game::SaveDataFile::Save(scenario.record, dir.Path(), file));
    // Matching text means that Mono accepted the stream and found every listed field, with list
    // capacities and versions, as we wrote it.
    EXPECT_EQ(RunMono({"dump", file}), SaveDataInteropText(scenario.record)) << scenario.name;
  }
}

}  // namespace
