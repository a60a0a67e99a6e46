#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/skins/SkinPreviewCamera.h"
#include "helper_kit/skins/SkinPreviewImage.h"
#include "tests/game/skins/SkinContentFixture.h"
#include "tests/support/LeakCheckPause.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/UiTestScene.h"

namespace {

// The game scene's skin preview drawn offscreen (SDL's offscreen driver on Mesa) into its render
// texture and shown by a raw image in the UI. The pictures are kept under the build folder as
// test-artefacts/skin_preview_*.png for people to look at.
class SkinPreviewScreenshotTest : public pftest::SkinContentPhysicsTest {
 protected:
  static constexpr int kImageX = 340;
  static constexpr int kImageY = 60;
  static constexpr int kImageSize = 600;

  void SetUp() override {
    std::string reason;
    if (!m_gl.Open(1280, 720, reason)) {
      GTEST_SKIP() << reason;
    }
    SkinContentPhysicsTest::SetUp();
    m_renderer = pftest::OffscreenGl::AddRenderer(GetEngine(), reason);
    if (m_renderer == nullptr) {
      GTEST_SKIP() << reason;
    }
  }
  void TearDown() override {
    SkinContentPhysicsTest::TearDown();
    m_gl.Close();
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
    Counts counts;
    if (!pftest::ReadScreenArtefact(*m_renderer, artefact, 1280, 720, pixels)) {
      ADD_FAILURE() << "the screen cannot be read or kept";
      return counts;
    }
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
  pftest::OffscreenGl m_gl;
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
  // A quarter at least is bright gold: the rest is the pedestal, the dark joints and the parts the
  // figure shadows itself (the thighs under the pelvis).
  EXPECT_GT(golden.gold, golden.figure / 4);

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

// Every skin of the catalogue in the preview: no two look alike, the characters stand whole in
// the frame and the arrows lie across it (wider than tall). The pictures are kept as
// test-artefacts/skin_preview_<index>.png.
TEST_F(SkinPreviewScreenshotTest, EverySkinLooksDifferentAndShowsWhole) {
  helperkit::SkinSystem* system = MakeSkins();
  ASSERT_NE(system, nullptr);
  MakeShopView();
  system->SetIsSkinUIActive(true);
  std::vector<std::vector<engine::Color32>> pictures;
  for (int skin = 0; skin < system->GetSkinCount(); ++skin) {
    SCOPED_TRACE(system->GetSkinData(skin).m_name);
    system->SetSelectedSkinIndex(skin);
    RunFrames(4);
    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(pftest::ReadScreenArtefact(*m_renderer, "skin_preview_" + std::to_string(skin) + ".png", 1280,
                                           720, pixels));
    const engine::Color32 bg(kBackground);
    int left = kImageSize, right = -1, low = kImageSize, high = -1;
    std::vector<engine::Color32> picture;
    for (int y = kImageY; y < kImageY + kImageSize; ++y) {
      for (int x = kImageX; x < kImageX + kImageSize; ++x) {
        const engine::Color32 c = pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
        picture.push_back(c);
        // The pedestal is drawn for every skin: only what stands above it counts as the figure.
        if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) >= 6 &&
            y < kImageY + kImageSize * 0.8) {
          left = std::min(left, x - kImageX);
          right = std::max(right, x - kImageX);
          low = std::min(low, y - kImageY);
          high = std::max(high, y - kImageY);
        }
      }
    }
    ASSERT_GE(right, 0) << "nothing drawn";
    EXPECT_GT(left, 0);
    EXPECT_LT(right, kImageSize - 1) << "cut off at the side";
    EXPECT_GT(low, 0) << "cut off at the edge";
    const bool arrow = system->GetSkinData(skin).m_category == 1;
    EXPECT_EQ(right - left > high - low, arrow) << "characters stand, arrows lie across";
    pictures.push_back(std::move(picture));
  }
  for (size_t a = 0; a < pictures.size(); ++a) {
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      int differing = 0;
      for (size_t i = 0; i < pictures[a].size(); ++i) {
        const engine::Color32 p = pictures[a][i];
        const engine::Color32 q = pictures[b][i];
        differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
      }
      EXPECT_GT(differing, 400) << "skins " << a << " and " << b << " look alike";
    }
  }
}

}  // namespace
