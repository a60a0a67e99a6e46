#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VantrelSDK.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/TimeScaleManager.h"
#include "tests/support/OffscreenSceneTest.h"

namespace {

/// The game scene drawn offscreen with the shipped UI over it.
class WindowScreenshotTest : public pftest::OffscreenSceneTest {};

TEST_F(WindowScreenshotTest, AMessageBoxOverTheSceneDimsItBehindTheBox) {
  // This suite has no game layer to load a level, so the scene behind is the sky of a camera.
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->AddComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::Skybox);
  RunFrames(2);
  RunFrames(30);
  const std::vector<engine::Color32> before = Shoot("scene.png");
  m_manager->OpenMessageBox("Pratfall", "Restart the level?", 1 | 2, helperkit::MessageBoxResponse::Cancel,
                            nullptr, {}, false);
  RunFrames(30);  // the opening animation is over
  const std::vector<engine::Color32> after = Shoot("message_box_over_scene.png");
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

TEST_F(WindowScreenshotPortraitTest, AnInterstitialFillsAPortraitScreenWithAHouseCard) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  RunFrames(70);  // the advertisement loads
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
  RunFrames(40);
  const std::vector<engine::Color32> pixels = Shoot("interstitial_portrait.png");
  // The game's dark blue at the edges; the house card in the middle: its white lower half
  // (rows count from the bottom) below the coloured band that holds the skin's picture.
  const engine::Color32 edge = At(pixels, 10, 200);
  EXPECT_LT(Brightness(edge), 350);
  EXPECT_GT(edge.b, edge.r + 20);
  EXPECT_GT(Brightness(At(pixels, 120, 450)), 700);
  const engine::Color32 band = At(pixels, 100, 700);
  EXPECT_GT(band.r, 200);
  EXPECT_LT(band.b, 120);
}

}  // namespace
