#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UILeaderboard.h"
#include "game/ui/UILoseScreen.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"

namespace {

/// The game scene drawn offscreen with a result window over it. The pictures are written under
/// the build folder (test-artefacts/) to be looked at; the checks read a few pixels.
class ResultWindowScreenshotTest : public pftest::EngineTest {
 protected:
  virtual int Width() const { return 1280; }
  virtual int Height() const { return 720; }
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = Width();
    config.screenHeight = Height();
  }
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindowOptions options;
    options.hidden = true;
    options.width = Width();
    options.height = Height();
    std::string error;
    m_window = engine::SdlWindow::Create(options, error);
    if (!m_window) {
      GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    EngineTest::SetUp();
    auto backend = std::make_unique<engine::gl::GlRenderBackend>(nullptr);
    if (!backend->Ok()) {
      GTEST_SKIP() << "the OpenGL backend cannot start: " << backend->Error();
    }
    m_renderer = &GetEngine().AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
    ASSERT_TRUE(GetEngine().Scenes().LoadScene(1));
    GetEngine().Scenes().ProcessLoads();
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
      if (auto* manager = canvas->GetComponent<helperkit::UIManager>()) {
        m_manager = manager;
      }
    }
    ASSERT_NE(m_manager, nullptr);
    m_manager->Init(nullptr, nullptr, 2, 1, -1, 4, 3);
  }
  void TearDown() override {
    EngineTest::TearDown();
    m_window.reset();
  }
  template <typename T>
  T* Open(const std::string& path) {
    auto prefab = GetEngine().Assets()->Load<engine::Template>(path);
    return dynamic_cast<T*>(
        m_manager->ActivateUniqueUIElement(prefab.get(), helperkit::UILifeTime::CurrentScene, true, 1));
  }
  std::vector<engine::Color32> Shoot(const std::string& name) {
    std::vector<engine::Color32> pixels;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(m_renderer->ReadPixels(nullptr, pixels, width, height));
    const std::string artefact = std::string(PF_BINARY_DIR) + "/test-artefacts/" + name;
    std::filesystem::create_directories(std::filesystem::path(artefact).parent_path());
    std::string error;
    EXPECT_TRUE(engine::PngCodec::WriteFile(artefact, pixels, width, height, error)) << error;
    return pixels;
  }
  engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
  }
  /// Pixels of a colour close to the player's row highlight (a warm yellow) in a column.
  int HighlightPixelsInColumn(const std::vector<engine::Color32>& pixels, int x) const {
    int n = 0;
    for (int y = 0; y < Height(); ++y) {
      const engine::Color32 c = At(pixels, x, y);
      n += c.r > 200 && c.g > 170 && c.g < 235 && c.b < 120 ? 1 : 0;
    }
    return n;
  }

  pftest::LeakCheckPause m_driverAllocations;
  std::unique_ptr<engine::SdlWindow> m_window;
  engine::RenderSystem* m_renderer = nullptr;
  helperkit::UIManager* m_manager = nullptr;
};

TEST_F(ResultWindowScreenshotTest, TheLeaderboardShowsTheRankingWithThePlayersRowHighlighted) {
  engine::Random::Global().Seed(4);
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  ASSERT_NE(board, nullptr);
  board->Enable(25000, 127);
  RunFrames(110);  // the roll and the count-up are over
  const std::vector<engine::Color32> pixels = Shoot("leaderboard.png");
  // The light panel beside the list, the blue header above it, the player's row in the list.
  const engine::Color32 panel = At(pixels, Width() / 2 - 285, Height() / 2);
  EXPECT_GT(panel.r + panel.g + panel.b, 650);
  const engine::Color32 header = At(pixels, Width() / 2, Height() / 2 + 330);
  EXPECT_GT(header.b, header.r + 80);
  EXPECT_GE(HighlightPixelsInColumn(pixels, Width() / 2 + 100), 30);
}

TEST_F(ResultWindowScreenshotTest, TheLoseScreenOffersARetry) {
  ASSERT_NE(Open<game::UILoseScreen>("ui/lose_screen"), nullptr);
  RunFrames(30);
  const std::vector<engine::Color32> pixels = Shoot("lose_screen.png");
  const engine::Color32 retry = At(pixels, Width() / 2, Height() / 2 - 200 + 36 + 20);
  EXPECT_GT(retry.g, retry.r + 60);  // the green retry button
}

/// A portrait phone screen.
class ResultWindowScreenshotPortraitTest : public ResultWindowScreenshotTest {
 protected:
  int Width() const override { return 720; }
  int Height() const override { return 1280; }
};

TEST_F(ResultWindowScreenshotPortraitTest, TheLeaderboardFitsAPortraitScreen) {
  engine::Random::Global().Seed(4);
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  ASSERT_NE(board, nullptr);
  board->Enable(25000, 127);
  RunFrames(110);
  const std::vector<engine::Color32> pixels = Shoot("leaderboard_portrait.png");
  // The panel's left and right edges are on the screen.
  const engine::Color32 left = At(pixels, Width() / 2 - 285, Height() / 2);
  const engine::Color32 right = At(pixels, Width() / 2 + 285, Height() / 2);
  EXPECT_GT(left.r + left.g + left.b, 650);
  EXPECT_GT(right.r + right.g + right.b, 650);
  EXPECT_GE(HighlightPixelsInColumn(pixels, Width() / 2 + 100), 30);
}

}  // namespace
