#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/BodyPart.h"
#include "game/Event_BodyPartBroken.h"
#include "game/GroundChecker.h"
#include "game/ui/UIWinScreen.h"
#include "tests/game/ui/OffscreenGameScreensTest.h"

namespace {

/// The HUD and the win screen drawn offscreen over an empty level, on a landscape screen. The
/// pictures are kept under the build folder to be looked at; the checks read a few pixels.
class GameScreensScreenshotTest : public pftest::OffscreenGameScreensTest {
 protected:
  void SetUp() override {
    pftest::OffscreenGameScreensTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    Ads().SetReady(ads::AdKind::Interstitial, false);
    m_data->m_winConditionMinTimeSinceCharacterFall = 1.0f;
  }
  /// The pixel at (x, y) counted from the top-left corner.
  engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int yFromTop) const {
    const int y = ScreenHeight() - 1 - yFromTop;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(ScreenWidth()) + static_cast<size_t>(x)];
  }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

  /// Plays a level with 25,000 points and 10 coins to its win and shoots the HUD during the fall
  /// and the win screen once its opening is over.
  void ShootHudAndWinScreen(const std::string& suffix) {
    StartGame({{}}, [this](game::GameUIManager& ui) { ui.m_winScreenPrefab = Template("ui/win_screen"); });
    Level().AddCollectedCoins(10);
    Hud().OnNothingDown();
    Hud().OnClickedPushCharacter();
    ASSERT_TRUE(Level().AddScore(25000));
    game::BodyPart::OnBodyPartBroken().Invoke(game::Event_BodyPartBroken{"torso"});
    Frames(30);
    hud = Shoot("hud_fall_" + suffix + ".png");
    for (int i = 0; i < 200 && Ui().GetUIElement("Wnd_WinScreen") == nullptr; ++i) {
      Frame();
    }
    ASSERT_EQ(Level().State(), game::LevelState::Won);
    Frames(40);
    win = Shoot("win_screen_" + suffix + ".png");
  }

  std::vector<engine::Color32> hud;
  std::vector<engine::Color32> win;
};

TEST_F(GameScreensScreenshotTest, TheHudDuringAFallAndTheWinScreenFitALandscapeScreen) {
  ShootHudAndWinScreen("landscape");
  // The restart button's dark panel in the top-right corner during the fall, beside its label.
  EXPECT_LT(Brightness(At(hud, 1122, 24)), 250);
  EXPECT_GT(Brightness(At(hud, 1122, 24)), 60);
  // The win screen's dark blue panel in the middle, its green multiplier button below the dial.
  const engine::Color32 panel = At(win, 640 - 300, 360);
  EXPECT_GT(panel.b, panel.r);
  const engine::Color32 button = At(win, 640 - 180, 360 - 345 + 280 + 176 + 20);
  EXPECT_GT(button.g, button.r + 30);
}

/// A portrait phone screen.
class GameScreensPortraitScreenshotTest : public GameScreensScreenshotTest {
 protected:
  int ScreenWidth() const override { return 720; }
  int ScreenHeight() const override { return 1280; }
};

TEST_F(GameScreensPortraitScreenshotTest, TheHudDuringAFallAndTheWinScreenFitAPortraitScreen) {
  ShootHudAndWinScreen("portrait");
  EXPECT_LT(Brightness(At(hud, 562, 24)), 250);
  EXPECT_GT(Brightness(At(hud, 562, 24)), 60);
  const engine::Color32 panel = At(win, 360 - 300, 640);
  EXPECT_GT(panel.b, panel.r);
  const engine::Color32 button = At(win, 360 - 180, 640 - 345 + 280 + 176 + 20);
  EXPECT_GT(button.g, button.r + 30);
}

}  // namespace
