/*
 * Checks that a rectangle stored as a minimum corner plus a size gives consistent edges, and that
 * its point and overlap tests agree on which edges count.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_rect_test {

using engine::Rect;
using engine::Vector2;
using pf_math_test::Near;

TEST(Rect, EdgesAndCorners) {
  // The last two arguments are the maximum corner, not the size, so the width is 5 - 1 = 4 and the
  // height 8 - 2 = 6.
  const Rect r = Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f);
  EXPECT_TRUE(r == Rect(1.0f, 2.0f, 4.0f, 6.0f));
  EXPECT_EQ(r.XMax(), 5.0f);
  EXPECT_EQ(r.YMax(), 8.0f);
  EXPECT_TRUE(Near(r.Center(), Vector2(3.0f, 5.0f)));
  EXPECT_TRUE(Near(r.Size(), Vector2(4.0f, 6.0f)));
  EXPECT_TRUE(Near(r.Position(), Vector2(1.0f, 2.0f)));
  EXPECT_TRUE(Rect(Vector2(1.0f, 2.0f), Vector2(4.0f, 6.0f)) == r);
  EXPECT_EQ(r.ToString(), "(x:1.00, y:2.00, width:4.00, height:6.00)");
}

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
  const Rect r(0.0f, 0.0f, 10.0f, 5.0f);
  struct Case {
    Vector2 point;
    bool inside;
  };
  // Leaving out the maximum edges means a point on the border between two adjoining rectangles
  // belongs to just one of them.
  const Case cases[] = {{{0.0f, 0.0f}, true},     {{5.0f, 2.5f}, true},    {{9.999f, 4.999f}, true},
                        {{10.0f, 1.0f}, false},   {{1.0f, 5.0f}, false},   {{10.0f, 5.0f}, false},
                        {{-0.001f, 1.0f}, false}, {{1.0f, -0.001f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
  }
  // The width of -2 is not normalised: x = -1 lies between the edges but below the stored minimum
  // of 0.
  EXPECT_FALSE(Rect(0.0f, 0.0f, -2.0f, 2.0f).Contains({-1.0f, 1.0f}));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
  struct Case {
    Rect other;
    bool overlaps;
  };
  const Case cases[] = {
      {{5.0f, 5.0f, 10.0f, 10.0f}, true},   {{2.0f, 2.0f, 1.0f, 1.0f}, true},
      {{-5.0f, -5.0f, 30.0f, 30.0f}, true}, {{10.0f, 0.0f, 5.0f, 5.0f}, false},
      {{0.0f, -5.0f, 5.0f, 5.0f}, false},   {{10.0f, 10.0f, 1.0f, 1.0f}, false},
      {{11.0f, 0.0f, 1.0f, 1.0f}, false},   {{9.99f, 9.99f, 1.0f, 1.0f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.ToString();
    // Asking in both directions matters most where one rectangle encloses the other.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.ToString();
  }
}

}  // namespace pf_rect_test
