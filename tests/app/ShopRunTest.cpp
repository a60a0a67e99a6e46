#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save/SaveDataFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/RunPratfall.h"

namespace {

// The shipped game drawn offscreen with the shops open (`--open`), over a save with coins to spend.
// The pictures are kept as test-artefacts/shop_*.png; docs/skin-shop.md shows some of them. A run
// draws for a minute or more on a software renderer, so only `ctest -C pictures -L pictures` runs
// these (PF_SHOP_PICTURES set); the shop's rules are tested in SkinShopTest.
class ShopRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("PF_SHOP_PICTURES") == nullptr) {
      GTEST_SKIP() << "pictures only: ctest -C pictures -L pictures";
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(Artefact(""));
  }
  static std::string Content() { return std::string(PF_SOURCE_DIR) + "/content"; }
  static std::string Artefact(const std::string& name) {
    return std::string(PF_BINARY_DIR) + "/test-artefacts/" + name;
  }

  /// A first launch's save in `data`, then `coins` put in it.
  static void SaveWithCoins(const pftest::TempDir& data, int64_t coins) {
    ASSERT_EQ(pftest::RunPratfall(
                  {"--headless", "--frames", "60", "--data-dir", data.Path(), "--content-dir", Content()}),
              0);
    game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(data.Path() + "/savedata.dat");
    ASSERT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded);
    loaded.data.m_coins = coins;
    ASSERT_TRUE(game::SaveDataFile::Save(loaded.data, data.Path(), data.Path() + "/savedata.dat"));
  }
  static game::SaveData Saved(const pftest::TempDir& data) {
    return game::SaveDataFile::Load(data.Path() + "/savedata.dat").data;
  }
  /// Runs the game drawn offscreen; false (after skipping the test) where no OpenGL context can be
  /// made.
  bool Draw(std::vector<std::string> args, const std::string& shot) {
    args.insert(args.end(), {"--content-dir", Content(), "--screenshot", shot});
    pftest::LeakCheckPause driverAllocations;  // the OpenGL driver's
    const int code = pftest::RunPratfall(args);
    if (code == 1 && !std::filesystem::exists(shot)) {
      return false;
    }
    EXPECT_EQ(code, 0);
    return std::filesystem::exists(shot);
  }
};

TEST_F(ShopRunTest, BothShopsOpenOnBothScreenShapes) {
  for (const char* shop : {"skins", "pushers"}) {
    for (const char* size : {"1280x720", "720x1280"}) {
      SCOPED_TRACE(std::string(shop) + " " + size);
      pftest::TempDir data;
      SaveWithCoins(data, 1500);
      const std::string shot = Artefact(std::string("shop_") + shop + "_" + size + ".png");
      if (!Draw({"--frames", "150", "--window", size, "--open", shop, "--data-dir", data.Path()}, shot)) {
        GTEST_SKIP() << "no OpenGL context can be made here";
      }
      EXPECT_GT(std::filesystem::file_size(shot), 20000u);
      EXPECT_EQ(Saved(data).m_coins, 1500) << "opening spends nothing";
    }
  }
}

// The RANDOM button of the character shop pressed at frame 150: 100 frames later the highlight is
// still hopping and nothing is spent; once it has stopped (3.25 s) the page's price (500: one
// skin of the page owned) is paid for one more skin.
TEST_F(ShopRunTest, ARandomUnlockPaysAtItsEnd) {
  struct Case {
    const char* frames;
    int64_t coins;
    size_t owned;
  };
  for (const Case& c : {Case{"250", 1500, 3}, Case{"400", 1000, 4}}) {
    SCOPED_TRACE(c.frames);
    pftest::TempDir data;
    SaveWithCoins(data, 1500);
    const std::string script = data.Write("random.txt", "f150 click 420 60\n");
    const std::string shot = Artefact(std::string("shop_random_unlock_f") + c.frames + ".png");
    if (!Draw({"--frames", c.frames, "--open", "skins", "--input-script", script, "--data-dir", data.Path()},
              shot)) {
      GTEST_SKIP() << "no OpenGL context can be made here";
    }
    const game::SaveData save = Saved(data);
    EXPECT_EQ(save.m_coins, c.coins);
    ASSERT_TRUE(save.m_unlockedSkinIndices.has_value());
    EXPECT_EQ(save.m_unlockedSkinIndices->Count(), c.owned);
  }
}

}  // namespace
