#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/game/ui/HudTour.h"
#include "tests/support/OffscreenEngineTest.h"

namespace {

/// A screen the pictures are taken at.
struct HudPicturesScreen {
  const char* name;
  int width;
  int height;
};

/// The shipped game drawn offscreen through the HUD tour on one screen size; the pictures are
/// kept under the build folder (test-artefacts/hud_<level>_<stop>_<screen>.png) to be looked at.
class HudPicturesTest : public pftest::OffscreenEngineTest,
                        public ::testing::WithParamInterface<HudPicturesScreen> {
 protected:
  int Width() const override { return GetParam().width; }
  int Height() const override { return GetParam().height; }
  void SetUp() override {
    pftest::OffscreenEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    m_tour = std::make_unique<pftest::HudTour>(GetEngine());
    ASSERT_TRUE(m_tour->Start());
  }
  void TearDown() override {
    m_tour.reset();
    pftest::OffscreenEngineTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }

  /// Within the letters of `text` (the box its glyphs are drawn in), how many pixels are nearly
  /// white and how many nearly black: letters readable on any sky show both, their white face and
  /// their dark rim.
  void CountLightAndDark(const std::vector<engine::Color32>& pixels, const engine::Text& text, int& light,
                         int& dark) const {
    light = 0;
    dark = 0;
    const engine::RectTransform* rect = text.GetRectTransform();
    engine::UiDrawList list;
    const_cast<engine::Text&>(text).Populate(list, engine::UiBuilder::FrameFor(*rect, nullptr, 1.0f));
    if (list.vertices.empty() || pixels.empty()) {
      return;
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::UiVertex& v : list.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(Height(), static_cast<int>(y1)); ++y) {
      for (int x = std::max(0, static_cast<int>(x0)); x < std::min(Width(), static_cast<int>(x1)); ++x) {
        const engine::Color32 p = pixels[static_cast<size_t>(y) * static_cast<size_t>(Width()) + x];
        const int brightness = p.r + p.g + p.b;
        light += brightness > 690 ? 1 : 0;
        dark += brightness < 120 ? 1 : 0;
      }
    }
  }

  std::unique_ptr<pftest::HudTour> m_tour;
};

// The HUD on the skies the levels range over: the palest (arctic, index 11) and the darkest
// (night, index 6) at spawn. With PF_HUD_PICTURES=all (`ctest -C pictures -L pictures`) every
// HUD state: the stairs, the pale desert (index 1) and arctic, the night, a release level
// (index 5) and a vehicle level (index 8). In each picture the level caption and the score show
// white letters with a dark rim around them.
TEST_P(HudPicturesTest, TheHudOnPaleAndDarkSkiesHasLettersWithADarkRim) {
  const char* which = std::getenv("PF_HUD_PICTURES");
  const bool all = which != nullptr && std::string(which) == "all";
  const std::vector<int> levels = all ? std::vector<int>{0, 1, 11, 6, 5, 8} : std::vector<int>{11, 6};
  for (int level : levels) {
    m_tour->Play(
        level,
        [&](const std::string& stop) {
          if (stop == "menu") {
            return;
          }
          const std::string name =
              "hud_" + std::to_string(level) + "_" + stop + "_" + GetParam().name + ".png";
          const std::vector<engine::Color32> pixels = Shoot(name);
          const game::HUD& hud = *m_tour->Hud();
          for (const engine::Text* text : {hud.m_textLevel.Get(), hud.m_textScore.Get()}) {
            int light = 0;
            int dark = 0;
            CountLightAndDark(pixels, *text, light, dark);
            EXPECT_GT(light, 20) << name << ": " << text->GetGameObject().GetName() << " has no white face";
            EXPECT_GT(dark, 20) << name << ": " << text->GetGameObject().GetName() << " has no dark rim";
          }
        },
        !all);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPicturesTest,
                         ::testing::Values(HudPicturesScreen{"1280x720", 1280, 720},
                                           HudPicturesScreen{"1920x1080", 1920, 1080},
                                           HudPicturesScreen{"720x1280", 720, 1280}),
                         [](const ::testing::TestParamInfo<HudPicturesScreen>& instance) {
                           return "Screen" + std::string(instance.param.name);
                         });

}  // namespace
