/*
 * Checks the axis-aligned box against results worked out by hand. The first test carries one box
 * through a chain of changes, so its expectations depend on the steps before them. The others run
 * tables of points, boxes and rays against a shared constant box whose faces lie at 1 and -1,
 * which lets most expected values be read straight off the coordinates.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_bounds_test {

using engine::Bounds;
using engine::Vector3;
using pf_math_test::Near;

// A box from -1 to 1 on every axis.
const Bounds kUnitBox(Vector3::Zero(), Vector3(2.0f, 2.0f, 2.0f));

TEST(Bounds, CornersGrowAndShrink) {
  // The constructor takes a center and a full size, while extents holds half the size: size (2, 4,
  // 6) gives extents (1, 2, 3) and corners at (0, 0, 0) and (2, 4, 6).
  Bounds b(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f));
  EXPECT_TRUE(Near(b.extents, Vector3(1.0f, 2.0f, 3.0f)));
  EXPECT_TRUE(Near(b.Min(), Vector3(0.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(Near(b.Max(), Vector3(2.0f, 4.0f, 6.0f)));
  // Only the sides the point lies beyond may move: x goes down to -1 and z up to 7, while y = 1 is
  // already inside 0 to 4.
  b.Encapsulate(Vector3(-1.0f, 1.0f, 7.0f));
  EXPECT_TRUE(Near(b.Min(), Vector3(-1.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(Near(b.Max(), Vector3(2.0f, 4.0f, 7.0f)));
  // This box spans 4 to 6 in x, 1 to 3 in y and 2 to 4 in z, so only the maximum x changes.
  b.Encapsulate(Bounds(Vector3(5.0f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f)));
  EXPECT_TRUE(Near(b.Max(), Vector3(6.0f, 4.0f, 7.0f)));
  EXPECT_TRUE(Near(b.Min(), Vector3(-1.0f, 0.0f, 0.0f)));
  // The amount is added to the whole size, not to each side: (7, 4, 7) becomes (9, 6, 9), one unit
  // more at either face. A negative amount shrinks the box.
  b.Expand(2.0f);
  EXPECT_TRUE(Near(b.Size(), Vector3(9.0f, 6.0f, 9.0f)));
  b.Expand(Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Near(b.Size(), Vector3(8.0f, 6.0f, 9.0f)));
  b.SetMinMax(Vector3(-2.0f, -2.0f, -2.0f), Vector3(0.0f, 2.0f, 4.0f));
  EXPECT_TRUE(Near(b.center, Vector3(-1.0f, 0.0f, 1.0f)));
  EXPECT_EQ(kUnitBox.ToString(), "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)");
}

TEST(Bounds, ContainsAndIntersectsIncludeTheSurface) {
  struct PointCase {
    Vector3 point;
    bool inside;
  };
  const PointCase points[] = {{{0.0f, 0.0f, 0.0f}, true},   {{1.0f, 1.0f, 1.0f}, true},
                              {{-1.0f, 0.0f, 0.5f}, true},  {{1.0001f, 0.0f, 0.0f}, false},
                              {{0.0f, -1.5f, 0.0f}, false}, {{0.0f, 0.0f, 2.0f}, false}};
  for (const PointCase& c : points) {
    EXPECT_EQ(kUnitBox.Contains(c.point), c.inside) << c.point.ToString();
  }
  struct BoxCase {
    Bounds other;
    bool intersects;
  };
  const BoxCase boxes[] = {
      {{{1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, true},  // faces touch
      {{{2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}}, true},  // corners touch
      {{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}}, true},  // inside
      {{{0.0f, 0.0f, 0.0f}, {9.0f, 9.0f, 9.0f}}, true},  // around
      {{{1.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, false}, {{{0.0f, 0.0f, -3.0f}, {1.0f, 1.0f, 1.0f}}, false},
  };
  // Both call orders are tested because overlap has to be symmetric, also when one box lies wholly
  // within the other.
  for (const BoxCase& c : boxes) {
    EXPECT_EQ(kUnitBox.Intersects(c.other), c.intersects) << c.other.ToString();
    EXPECT_EQ(c.other.Intersects(kUnitBox), c.intersects) << c.other.ToString();
  }
}

TEST(Bounds, ClosestPointAndDistance) {
  struct Case {
    Vector3 point, closest;
    float sqrDistance;
  };
  // A point inside or on the surface is its own closest point, at distance 0. Outside, each axis
  // is clamped separately: (2, -3, 1.5) goes to (1, -1, 1), and the offsets 1, 2 and 0.5 give 1 +
  // 4 + 0.25.
  const Case cases[] = {{{0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, 0.0f},
                        {{3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.0f},
                        {{2.0f, -3.0f, 1.5f}, {1.0f, -1.0f, 1.0f}, 1.0f + 4.0f + 0.25f},
                        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(kUnitBox.ClosestPoint(c.point), c.closest)) << c.point.ToString();
    EXPECT_FLOAT_EQ(kUnitBox.SqrDistance(c.point), c.sqrDistance) << c.point.ToString();
  }
}

TEST(Bounds, IntersectRayReportsTheDistanceToTheEntry) {
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, true, 4.0f},    // direction length does not matter
      {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, 0.0f},     // starts inside
      {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -1.0f}, false, 0.0f},  // box behind
      {{0.0f, 3.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, false, 0.0f},   // parallel, beside
      {{0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, true, 4.0f},    // parallel, grazing the top face
      {{-3.0f, -3.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, true, 2.0f * std::sqrt(2.0f)},  // through an edge
      {{-3.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, false, 0.0f},                    // passes above
      {{0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}, true, 0.0f},                      // no direction, inside
      {{5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, 0.0f},                     // no direction, outside
  };
  for (const Case& c : cases) {
    // The preset -1 shows that a miss leaves the output untouched; a hit from inside writes 0
    // instead. In the edge case the ray goes from (-3, -3) to (-1, -1), a length of 2 * sqrt(2).
    float distance = -1.0f;
    EXPECT_EQ(kUnitBox.IntersectRay(c.origin, c.direction, distance), c.hit)
        << c.origin.ToString() << " along " << c.direction.ToString();
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin.ToString() << " along " << c.direction.ToString();
    } else {
      EXPECT_EQ(distance, -1.0f);
    }
  }
}

}  // namespace pf_bounds_test
