#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/skins/SkinPreviewCamera.h"
#include "helper_kit/skins/SkinPreviewImage.h"
#include "tests/game/skins/SkinContentFixture.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/UiTestScene.h"

namespace {

// The game scene's skin preview drawn offscreen (SDL's offscreen driver on Mesa) into its render
// texture and shown by a raw image in the UI. The pictures are kept under the build folder as
// test-artefacts/skin_preview_*.png for people to look at.
class SkinPreviewScreenshotTest : public pftest::SkinContentTest {
 protected:
  static constexpr int kImageX = 340;
  static constexpr int kImageY = 60;
  static constexpr int kImageSize = 600;

  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindowOptions options;
    options.hidden = true;
    std::string error;
    m_window = engine::SdlWindow::Create(options, error);
    if (!m_window) {
      GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    SkinContentTest::SetUp();
    auto backend = std::make_unique<engine::gl::GlRenderBackend>(nullptr);
    if (!backend->Ok()) {
      GTEST_SKIP() << "the OpenGL backend cannot start: " << backend->Error();
    }
    GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>());
    m_renderer = &GetEngine().AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
  }
  void TearDown() override {
    SkinContentTest::TearDown();
    m_window.reset();
  }

  /// The screen behind the UI, the game scene's sun, and the shop's picture of the preview.
  void MakeShopView() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* main = camera->AddComponent<engine::Camera>();
    main->SetClearFlags(engine::CameraClearFlags::SolidColor);
    main->SetBackgroundColor(kBackground);
    engine::Transform* sun = m_scene->Root()->GetTransform().Find("Directional Light");
    ASSERT_NE(sun, nullptr);
    engine::Instantiate(sun->GetGameObject());
    engine::RectTransform* canvas = pftest::MakeUiCanvas();
    engine::RectTransform* rect =
        pftest::MakeUiRect("Preview", canvas, {kImageX, kImageY}, {kImageSize, kImageSize}, false);
    rect->GetGameObject().AddComponent<engine::RawImage>();
    m_image = rect->GetGameObject().AddComponent<helperkit::SkinPreviewImage>();
  }

  struct Counts {
    int gold = 0;
    int red = 0;
    int figure = 0;  // anything but the background
  };
  /// Reads the screen, keeps it as `artefact` and counts the picture's pixels by colour.
  Counts Look(const std::string& artefact) {
    std::vector<engine::Color32> pixels;
    int width = 0;
    int height = 0;
    Counts counts;
    if (!m_renderer->ReadPixels(nullptr, pixels, width, height) || width != 1280 || height != 720) {
      ADD_FAILURE() << "the screen cannot be read";
      return counts;
    }
    const std::string path = std::string(PF_BINARY_DIR) + "/test-artefacts/" + artefact;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    EXPECT_TRUE(engine::PngCodec::WriteFile(path, pixels, width, height, error)) << error;
    const engine::Color32 bg(kBackground);
    for (int y = kImageY; y < kImageY + kImageSize; ++y) {
      for (int x = kImageX; x < kImageX + kImageSize; ++x) {
        const engine::Color32 c = pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
        const bool background = std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) < 6;
        counts.figure += background ? 0 : 1;
        counts.gold += (c.r > 150 && c.g > 100 && c.b < 90 && c.r > c.g) ? 1 : 0;
        counts.red += (c.r > 120 && c.g < 70 && c.b < 70) ? 1 : 0;
      }
    }
    return counts;
  }

  const engine::Color kBackground = engine::Color(0.1f, 0.12f, 0.2f, 1.0f);
  pftest::LeakCheckPause m_driverAllocations;
  std::unique_ptr<engine::SdlWindow> m_window;
  engine::RenderSystem* m_renderer = nullptr;
  helperkit::SkinPreviewImage* m_image = nullptr;
};

TEST_F(SkinPreviewScreenshotTest, TheShopShowsTheSelectedSkinOverItsOwnBackground) {
  helperkit::SkinSystem* system = MakeSkins();
  ASSERT_NE(system, nullptr);
  MakeShopView();
  helperkit::SkinPreviewCamera* previewCamera = system->GetSkinPreviewCamera();
  ASSERT_NE(previewCamera, nullptr);
  ASSERT_TRUE(previewCamera->GetTexture()) << "the camera draws into a texture of its own";
  EXPECT_EQ(previewCamera->GetTexture()->Width(), 512);

  system->SetIsSkinUIActive(true);
  system->SetSelectedSkinIndex(system->GetSkinTable()->GetSkinIndexByName("Golden"));
  RunFrames(10);
  EXPECT_EQ(m_image->GetShownTexture(), previewCamera->GetTexture());
  const Counts golden = Look("skin_preview_golden.png");
  // The figure fills a good part of the picture, and the clear colour is see-through: the corners
  // show the screen behind.
  EXPECT_GT(golden.figure, kImageSize * kImageSize / 20);
  EXPECT_LT(golden.figure, kImageSize * kImageSize / 2);
  EXPECT_GT(golden.gold, golden.figure / 3);

  system->SetSelectedSkinIndex(system->GetSkinTable()->GetSkinIndexByName("Crimson"));
  RunFrames(3);
  const Counts crimson = Look("skin_preview_crimson.png");
  EXPECT_GT(crimson.red, crimson.figure / 4);
  EXPECT_LT(crimson.gold, golden.gold / 10);

  // With the shop closed the camera stops drawing.
  system->SetIsSkinUIActive(false);
  RunFrames(1);
  EXPECT_FALSE(previewCamera->GetCamera()->IsEnabled());
}

}  // namespace
