/*
 * Checks how SaveDataFunctions builds paths, saves a graph, loads it back and sets a broken file
 * aside. Small generated graphs go through real files in temporary folders, and the results are
 * compared with the returned status, the bytes on disk and the captured log. Loading reports its
 * outcome only through the result, while failed saves and kept-aside files are also logged. The
 * path tests need a running engine with or without a data folder; the others call the functions
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "helper_kit/save/NrbfWriter.h"
#include "helper_kit/save/SaveDataFunctions.h"
#include "tests/support/EngineTest.h"

namespace {

using helperkit::NrbfGraph;
using helperkit::NrbfObject;
using helperkit::SaveDataFunctions;
using helperkit::SaveLoadStatus;

// A record holding `count` strings, so that sizes can be chosen.
NrbfGraph SaveDataFunctionsTestGraph(int count) {
  NrbfGraph graph;
  NrbfObject root = NrbfObject::MakeClass("Game.Record", "Game");
  for (int i = 0; i < count; ++i) {
    // Each member is a reference to a string object held by the graph, so a reader has to resolve
    // it to reach the text. With a count of 2 the members are m_0 and m_1, holding "value 0" and
    // "value 1".
    root.AddMember("m_" + std::to_string(i), helperkit::NrbfTypeInfo::String(),
                   graph.AddReference(NrbfObject::MakeString("value " + std::to_string(i))));
  }
  // The root goes in last because it is moved into the graph, so its members must be complete by
  // then.
  graph.SetRoot(graph.Add(std::move(root)));
  return graph;
}

std::vector<std::string> SaveDataFunctionsTestFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so the names are sorted to make the comparison
  // stable.
  std::sort(names.begin(), names.end());
  return names;
}

// Points the engine's data folder at a subfolder that nothing has created yet, which lets the test
// see whether building paths touches the disk.
class SaveDataFunctionsPathsTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.dataDir = m_dir.Path() + "/data"; }
  pftest::TempDir m_dir;
};

TEST_F(SaveDataFunctionsPathsTest, PathsLieInThePersistentDataFolder) {
  std::string folder;
  std::string file;
  SaveDataFunctions::MakePaths("savedata", folder, file);
  EXPECT_EQ(folder, m_dir.Path() + "/data");
  EXPECT_EQ(file, m_dir.Path() + "/data/savedata.dat");
  EXPECT_FALSE(std::filesystem::exists(folder)) << "no file access";
}

class SaveDataFunctionsNoDataTest : public pftest::EngineTest {};

TEST_F(SaveDataFunctionsNoDataTest, ARunThatKeepsNothingHasNoPathsAndSavesNothing) {
  // Filled beforehand, so that the empty results below prove MakePaths overwrites both outputs and
  // does not merely leave them alone.
  std::string folder = "x";
  std::string file = "y";
  SaveDataFunctions::MakePaths("savedata", folder, file);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(file, "");
  // With empty paths Save returns false and Load answers NoFile, both silently, so callers need no
  // special case for a run that keeps nothing.
  EXPECT_FALSE(SaveDataFunctions::Save(SaveDataFunctionsTestGraph(1), folder, file));
  EXPECT_EQ(SaveDataFunctions::Load(file).status, SaveLoadStatus::NoFile);
  EXPECT_TRUE(GetLog().Lines().empty()) << "keeping nothing is no fault";
}

TEST(SaveDataFunctionsTest, SavingCreatesTheMissingFolderThenTheFile) {
  pftest::TempDir dir;
  // Two folder levels are missing, so Save has to create the parents as well as the last folder.
  const std::string folder = dir.Path() + "/a/b";
  const std::string file = folder + "/savedata.dat";
  ASSERT_TRUE(SaveDataFunctions::Save(SaveDataFunctionsTestGraph(3), folder, file));
  const helperkit::SaveLoadResult loaded = SaveDataFunctions::Load(file);
  ASSERT_EQ(loaded.status, SaveLoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(loaded.graph.Root()->ClassName(), "Game.Record");
  EXPECT_EQ(loaded.graph.Resolve(loaded.graph.Root()->FindMember("m_2")->value)->Text(), "value 2");
  EXPECT_EQ(SaveDataFunctionsTestFiles(folder), std::vector<std::string>{"savedata.dat"})
      << "no temporary left";
}

TEST(SaveDataFunctionsTest, AMissingFileIsNoFileAndLogsNothing) {
  pftest::TempDir dir;
  engine::LogCapture log;
  // The second path also lacks its parent folder, which must give the same quiet NoFile as a
  // missing file in an existing folder.
  for (const std::string& path : {dir.Path() + "/savedata.dat", dir.Path() + "/missing/savedata.dat"}) {
    const helperkit::SaveLoadResult loaded = SaveDataFunctions::Load(path);
    EXPECT_EQ(loaded.status, SaveLoadStatus::NoFile) << path;
    EXPECT_EQ(loaded.error, "") << path;
  }
  EXPECT_TRUE(log.Lines().empty());
}

// Unreadable files are reported with the reason, and their bytes stay where they are.
TEST(SaveDataFunctionsTest, AFileThatCannotBeReadIsUnreadableWithTheReason) {
  // The valid stream is made in memory, so it can be cut at a chosen point before it is written to
  // disk.
  const auto stream = helperkit::NrbfWriter::Write(SaveDataFunctionsTestGraph(4));
  ASSERT_TRUE(stream.Ok());
  const std::string whole(stream.Value().begin(), stream.Value().end());
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  // The expected offset depends on the graph's names. Header 17, library record 10, class id and
  // name 17, member count 4 and three names of 4 bytes each add up to 60, where the fourth name,
  // m_3, begins. In the garbage case the first byte is the letter n, which is 110 in ASCII.
  // Renaming the class, library or members shifts the first offset.
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2),
       "at byte 60: a member name of 3 bytes runs past the end of the stream"},
      {"garbage", "not a save file at all",
       "at byte 0: not an MS-NRBF stream: it starts with record type 110"},
      {"empty", "", "at byte 0: unexpected end of stream reading the stream header"},
  };
  for (const Case& test : cases) {
    pftest::TempDir dir;
    const std::string path = dir.Write("savedata.dat", test.bytes);
    engine::LogCapture log;
    const helperkit::SaveLoadResult loaded = SaveDataFunctions::Load(path);
    EXPECT_EQ(loaded.status, SaveLoadStatus::Unreadable) << test.name;
    EXPECT_EQ(loaded.error, test.error) << test.name;
    // Load leaves logging to its caller and returns the reason in the error field.
    EXPECT_TRUE(log.Lines().empty()) << test.name;
    std::string kept;
    ASSERT_TRUE(engine::AtomicFile::Read(path, kept));
    EXPECT_EQ(kept, test.bytes) << test.name;
  }
  pftest::TempDir dir;
  // A folder under the save file's name exists but holds no readable stream, so it must count as
  // Unreadable and not as NoFile.
  std::filesystem::create_directories(dir.Path() + "/savedata.dat");
  const helperkit::SaveLoadResult folder = SaveDataFunctions::Load(dir.Path() + "/savedata.dat");
  EXPECT_EQ(folder.status, SaveLoadStatus::Unreadable);
  EXPECT_EQ(folder.error, "not a regular file");
}

// The file is replaced as a whole, so a smaller record saved over a larger one leaves no stale tail.
TEST(SaveDataFunctionsTest, ASmallerSaveReplacesTheWholeFile) {
  pftest::TempDir dir;
  const std::string file = dir.Path() + "/savedata.dat";
  ASSERT_TRUE(SaveDataFunctions::Save(SaveDataFunctionsTestGraph(40), dir.Path(), file));
  const std::uintmax_t large = std::filesystem::file_size(file);
  ASSERT_TRUE(SaveDataFunctions::Save(SaveDataFunctionsTestGraph(2), dir.Path(), file));
  // Writing an equal graph directly gives the exact bytes expected on disk, which also relies on
  // the writer producing the same output for equal graphs.
  const auto small = helperkit::NrbfWriter::Write(SaveDataFunctionsTestGraph(2));
  ASSERT_TRUE(small.Ok());
  std::string bytes;
  ASSERT_TRUE(engine::AtomicFile::Read(file, bytes));
  EXPECT_EQ(bytes, std::string(small.Value().begin(), small.Value().end()));
  EXPECT_LT(bytes.size(), large);
  const helperkit::SaveLoadResult loaded = SaveDataFunctions::Load(file);
  ASSERT_EQ(loaded.status, SaveLoadStatus::Loaded);
  EXPECT_EQ(loaded.graph.TrailingBytes(), 0u);
  EXPECT_EQ(loaded.graph.Root()->Members().size(), 2u);
}

TEST(SaveDataFunctionsTest, FailuresAreLoggedAndLeaveTheOldFile) {
  pftest::TempDir dir;
  const std::string file = dir.Path() + "/savedata.dat";
  ASSERT_TRUE(SaveDataFunctions::Save(SaveDataFunctionsTestGraph(2), dir.Path(), file));
  std::string before;
  ASSERT_TRUE(engine::AtomicFile::Read(file, before));

  // Capture starts after the successful save, so the count of two errors at the end covers just
  // the two failures below.
  engine::LogCapture log;
  // A graph without a root cannot be written, and the failure must come before the existing file
  // is touched.
  EXPECT_FALSE(SaveDataFunctions::Save(NrbfGraph(), dir.Path(), file));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "Failed to write save data file! exception: the graph has no root object"));

  // A folder that cannot be made (a file stands in its way) is a logged failure, not a throw.
  const std::string blocked = dir.Write("blocker", "x") + "/sub";
  EXPECT_FALSE(SaveDataFunctions::Save(SaveDataFunctionsTestGraph(2), blocked, blocked + "/savedata.dat"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "Failed to write save data file! exception: cannot create the folder " + blocked));

  std::string after;
  ASSERT_TRUE(engine::AtomicFile::Read(file, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// KeepAside moves the file to a free name and returns that name. The first goes to .unreadable,
// the next to .unreadable.1, so an earlier copy is not overwritten.
TEST(SaveDataFunctionsTest, AnUnreadableFileIsKeptAsideNotDestroyed) {
  pftest::TempDir dir;
  const std::string file = dir.Write("savedata.dat", "broken one");
  engine::LogCapture log;
  EXPECT_EQ(SaveDataFunctions::KeepAside(file, "at byte 0: bad"), file + ".unreadable");
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "Unreadable save data file kept as " + file + ".unreadable: at byte 0: bad"));
  EXPECT_FALSE(std::filesystem::exists(file));

  dir.Write("savedata.dat", "broken two");
  EXPECT_EQ(SaveDataFunctions::KeepAside(file, "again"), file + ".unreadable.1")
      << "an older one is kept too";
  std::string first;
  std::string second;
  ASSERT_TRUE(engine::AtomicFile::Read(file + ".unreadable", first));
  ASSERT_TRUE(engine::AtomicFile::Read(file + ".unreadable.1", second));
  EXPECT_EQ(first, "broken one");
  EXPECT_EQ(second, "broken two");

  // The second call already moved the file away, so nothing is left to keep: the result is an
  // empty string and an error is logged.
  EXPECT_EQ(SaveDataFunctions::KeepAside(file, "gone"), "");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Failed to keep unreadable save data file aside: " + file));
}

}  // namespace
