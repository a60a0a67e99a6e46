#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/save/SaveDataFile.h"
#include "tests/game/save/SaveDataSamples.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

// A saver killed at random moments, again and again: after every kill the file loads and holds one of
// the two records it writes, never a mix, never garbage and never nothing.
TEST(SaveCrashTest, AKilledSaveLeavesOneWholeRecord) {
  pftest::TempDir dir;
  const std::string folder = dir.Path() + "/save";
  const std::string file = folder + "/savedata.dat";
  const game::SaveData recordA = pftest::CrashSaverRecordA();
  const game::SaveData recordB = pftest::CrashSaverRecordB();
  std::mt19937 random(20260101u);
  std::uniform_int_distribution<int> pauseMicroseconds(0, 12000);
  int seenA = 0;
  int seenB = 0;
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    pftest::ChildProcess saver;
    ASSERT_TRUE(saver.Start({PF_CRASH_SAVER, folder})) << PF_CRASH_SAVER;
    // The kill comes after the saver's first save, at a random moment of the saves that follow (a
    // slow start, as under the sanitizers, would otherwise eat the whole pause).
    std::string line;
    ASSERT_TRUE(saver.ReadLine(line, 30000)) << "the saver never saved";
    ASSERT_EQ(line, "saved");
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
    saver.Signal(SIGKILL);
    std::string output;
    ASSERT_EQ(saver.Wait(&output), 128 + SIGKILL) << "the saver stopped by itself: " << output;

    const game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(file);
    ASSERT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded)
        << "after kill " << kill << ": " << loaded.error;
    if (loaded.data == recordA) {
      ++seenA;
    } else if (loaded.data == recordB) {
      ++seenB;
    } else {
      FAIL() << "after kill " << kill << " the file holds neither record";
    }
  }
  EXPECT_GT(seenA, 0);
  EXPECT_GT(seenB, 0);
  // Besides the file only temporary files of writers killed mid-write remain; there are some, so the
  // kills did land inside writes.
  int interrupted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "savedata.dat" || name.starts_with("savedata.dat.tmp")) << name;
    interrupted += name.starts_with("savedata.dat.tmp") ? 1 : 0;
  }
  std::printf("%d of %d kills interrupted a write; the file held record A %d times, record B %d times\n",
              interrupted, kKills, seenA, seenB);
  EXPECT_GT(interrupted, 0);
}

}  // namespace
