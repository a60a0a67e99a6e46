#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/save/SaveData.h"
#include "game/ui/UILeaderboard.h"
#include "game/ui/UILoseScreen.h"
#include "tests/game/ads/StoreReviewTestSupport.h"
#include "tests/support/OffscreenSceneTest.h"

namespace {

/// The game scene drawn offscreen with a result window over it.
class ResultWindowScreenshotTest : public pftest::OffscreenSceneTest {
 protected:
  template <typename T>
  T* Open(const std::string& path) {
    auto prefab = GetEngine().Assets()->Load<engine::Template>(path);
    return dynamic_cast<T*>(
        m_manager->ActivateUniqueUIElement(prefab.get(), helperkit::UILifeTime::CurrentScene, true, 1));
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
};

TEST_F(ResultWindowScreenshotTest, TheLeaderboardShowsTheRankingWithThePlayersRowHighlighted) {
  engine::Random::Global().Seed(4);
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  ASSERT_NE(board, nullptr);
  board->Enable(25000, 127);
  RunFrames(110);  // the roll and the count-up are over
  const std::vector<engine::Color32> pixels = Shoot("leaderboard.png");
  // The light panel beside the list, the blue header above it, the player's row in the list.
  const engine::Color32 panel = At(pixels, Width() / 2 - 315, Height() / 2);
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
  const engine::Color32 left = At(pixels, Width() / 2 - 315, Height() / 2);
  const engine::Color32 right = At(pixels, Width() / 2 + 315, Height() / 2);
  EXPECT_GT(left.r + left.g + left.b, 650);
  EXPECT_GT(right.r + right.g + right.b, 650);
  EXPECT_GE(HighlightPixelsInColumn(pixels, Width() / 2 + 100), 30);
}

TEST_F(ResultWindowScreenshotPortraitTest, TheStoreReviewSheetRisesFromTheBottom) {
  game::SaveData record;
  ASSERT_NE(pftest::OpenRatedStoreReviewSheet(record, 4, [this](int n) { RunFrames(n); }), nullptr);
  const std::vector<engine::Color32> pixels = Shoot("review_request_portrait.png");
  // The white sheet across the bottom (rows count from the bottom), four lit stars on it, and the
  // game still showing above it.
  EXPECT_GT(Brightness(At(pixels, 60, 200)), 740);
  const engine::Color32 litStar = At(pixels, Width() / 2 + 80, 215);
  const engine::Color32 unlitStar = At(pixels, Width() / 2 + 160, 215);
  EXPECT_GT(litStar.r, litStar.b + 120);
  EXPECT_LT(unlitStar.r, unlitStar.b + 30);
  EXPECT_LT(Brightness(At(pixels, Width() / 2, 900)), 600);
}

}  // namespace
