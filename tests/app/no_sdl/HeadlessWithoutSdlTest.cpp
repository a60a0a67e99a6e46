#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlLibrary.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "game/save/SaveDataFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"

// This program is apart from the other app tests so that nothing else in the process has opened
// SDL: it checks which runs leave SDL unmapped, and how a windowed run fails without it.

namespace {

bool HeadlessWithoutSdlMapped() {
  void* handle = dlopen(engine::SdlLibrary::kSoname, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) {
    // NOLOAD still counts a reference.
    dlclose(handle);
    return true;
  }
  return false;
}

std::string HeadlessWithoutSdlContent() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

TEST(HeadlessWithoutSdlTest, RunsWithoutAWindowNeverMapSdl) {
  ASSERT_FALSE(HeadlessWithoutSdlMapped()) << "the program itself links SDL";
  pftest::TempDir data;
  const std::string save = data.Path() + "/savedata.dat";
  ASSERT_TRUE(game::SaveDataFile::Save(game::SaveData(), data.Path(), save));
  const std::string content = HeadlessWithoutSdlContent();
  const std::vector<std::vector<std::string>> runs = {
      {"--version"},
      {"sim", "--level", "0", "--content-dir", content},
      {"--headless", "--frames", "30", "--data-dir", data.Path(), "--content-dir", content},
      {"--headless", "--autoplay", "--frames", "30", "--data-dir", data.Path(), "--content-dir", content},
      {"content", "check", content},
      {"save", "dump", save},
      {"save", "check", save, "--levels", "5"},
      {"sandbox", "ragdoll-drop", "--seconds", "1", "--content-dir", content},
  };
  for (const std::vector<std::string>& run : runs) {
    std::string joined;
    for (const std::string& a : run) {
      joined += a + " ";
    }
    EXPECT_EQ(pftest::RunPratfall(run), 0) << joined;
    EXPECT_FALSE(HeadlessWithoutSdlMapped()) << joined;
  }
}

TEST(HeadlessWithoutSdlTest, WithoutTheLibraryAWindowRunFailsWithTheReason) {
  ASSERT_TRUE(engine::SdlLibrary::SetSoname("libpratfall-no-such-sdl.so.0"))
      << "SDL was opened before this test";
  const std::string reason =
      "SDL2 could not be loaded: libpratfall-no-such-sdl.so.0: cannot open shared object";
  // The window, the sound card and the whole game give the reason each time they are asked.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    EXPECT_EQ(engine::SdlWindow::Create(engine::SdlWindowOptions(), error), nullptr);
    EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
    error.clear();
    EXPECT_EQ(engine::SdlAudioDevice::Open(error), nullptr);
    EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
  }
  pftest::TempDir data;
  engine::LogCapture log;
  EXPECT_EQ(pftest::RunPratfall(
                {"--frames", "1", "--data-dir", data.Path(), "--content-dir", HeadlessWithoutSdlContent()}),
            1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, reason));
  // Too late to choose another library: the process has had its one try.
  EXPECT_FALSE(engine::SdlLibrary::SetSoname(engine::SdlLibrary::kSoname));
  EXPECT_FALSE(HeadlessWithoutSdlMapped());
}

}  // namespace
