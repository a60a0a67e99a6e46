#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/VantrelSDK.h"
#include "engine/content/AssetDatabase.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"

namespace {

/// The game scene drawn offscreen with the shipped UI over it. The pictures are kept under the
/// build folder to be looked at; the checks read a few pixels.
class WindowScreenshotTest : public pftest::EngineTest {
 protected:
  virtual int Width() const { return 1280; }
  virtual int Height() const { return 720; }
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = Width();
    config.screenHeight = Height();
  }
  void SetUp() override {
    std::string reason;
    if (!m_gl.Open(Width(), Height(), reason)) {
      GTEST_SKIP() << reason;
    }
    EngineTest::SetUp();
    auto backend = pftest::OffscreenGl::MakeBackend(reason);
    if (!backend) {
      GTEST_SKIP() << reason;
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
    ASSERT_NE(m_manager, nullptr) << "the game scene's canvas carries the UI manager";
    m_manager->Init(nullptr, nullptr, 2, 1, -1, 4, 3);
  }
  void TearDown() override {
    EngineTest::TearDown();
    m_gl.Close();
  }
  /// The last frame, also written to test-artefacts/`name`.
  std::vector<engine::Color32> Shoot(const std::string& name) {
    std::vector<engine::Color32> pixels;
    EXPECT_TRUE(pftest::ReadScreenArtefact(*m_renderer, name, Width(), Height(), pixels))
        << "the screen cannot be read at " << Width() << " x " << Height() << " or kept";
    return pixels;
  }
  engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)];
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  pftest::LeakCheckPause m_driverAllocations;
  pftest::OffscreenGl m_gl;
  engine::RenderSystem* m_renderer = nullptr;
  helperkit::UIManager* m_manager = nullptr;
};

TEST_F(WindowScreenshotTest, AMessageBoxOverTheLevelDimsTheSceneBehindIt) {
  RunFrames(2);
  RunFrames(30);
  const std::vector<engine::Color32> before = Shoot("level.png");
  m_manager->OpenMessageBox("Pratfall", "Restart the level?", 1 | 2, helperkit::MessageBoxResponse::Cancel,
                            nullptr, {}, false);
  RunFrames(30);  // the opening animation is over
  const std::vector<engine::Color32> after = Shoot("message_box_over_level.png");
  // The scene near a corner is dimmed by the background.
  EXPECT_LT(Brightness(At(after, 40, 40)) * 10, Brightness(At(before, 40, 40)) * 6);
  // The box: its light panel in the middle, its blue header near the top.
  const engine::Color32 panel = At(after, 640, 330);
  EXPECT_GT(Brightness(panel), 650);
  const engine::Color32 header = At(after, 640, 360 + 180 - 20);
  EXPECT_GT(header.b, header.r + 80);
}

/// A portrait phone screen.
class WindowScreenshotPortraitTest : public WindowScreenshotTest {
 protected:
  int Width() const override { return 720; }
  int Height() const override { return 1280; }
};

TEST_F(WindowScreenshotPortraitTest, AnInterstitialFillsAPortraitScreen) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  RunFrames(70);  // the advertisement loads
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
  RunFrames(40);
  const std::vector<engine::Color32> pixels = Shoot("interstitial_portrait.png");
  // Its bright background at the edges, the white creative in the middle.
  const engine::Color32 edge = At(pixels, 10, 200);
  EXPECT_GT(edge.b, 150);
  EXPECT_GT(edge.g, 120);
  EXPECT_LT(edge.r, 60);
  const engine::Color32 middle = At(pixels, 120, 400);
  EXPECT_GT(Brightness(middle), 700);
}

}  // namespace
