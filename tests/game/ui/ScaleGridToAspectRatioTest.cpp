/*
 * Checks the factor a grid is scaled by on narrow, reference and tablet screens, and the linear
 * range mapping, all on a bare component without a scene.
 */
#include "game/ui/ScaleGridToAspectRatio.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleGridToAspectRatioTest, AGridShrinksOnScreensNarrowerThanTheReference) {
  game::ScaleGridToAspectRatio scaler;
  game::ScaleGridToAspectRatio* grid = &scaler;
  grid->m_widthPercentageAtNarrowestAspectRatio = 0.9f;
  const float reference = 1080.0f / 1920.0f;
  // 0.4615 lies 24.6 % of the way from 9:21 (0.4286) to the reference 0.5625, so 0.9 + 0.1 * 0.246
  // = 0.925.
  EXPECT_NEAR(grid->ScaleFor(1080.0f / 2340.0f, reference), 0.925f, 1e-3f);
  EXPECT_NEAR(grid->ScaleFor(9.0f / 21.0f, reference), 0.9f, 1e-5f);
  EXPECT_EQ(grid->ScaleFor(0.75f, reference), 1.0f) << "a tablet keeps its grid";
  grid->m_scaleForTablet = true;
  EXPECT_GT(grid->ScaleFor(0.75f, reference), 1.0f);
  EXPECT_EQ(game::ScaleGridToAspectRatio::map(5, 0, 10, 100, 200), 150.0f);
  EXPECT_EQ(game::ScaleGridToAspectRatio::map(5, 3, 3, 100, 200), 100.0f)
      << "an empty range does not divide by 0";
}

}  // namespace
