/*
 * Feeds the maths helpers of HelperFunctions fixed inputs and compares the results with values
 * worked out by hand, from interpolation and angles to intersections, a projection matrix and box
 * corners. The tests need no scene or engine fixture. The state they touch outside themselves is
 * the global random generator, which the random-vector test seeds before drawing from it. Larger
 * groups of cases sit in tables walked by a loop, and a failure there prints the row's label or
 * angle.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "helper_kit/HelperFunctions.h"

namespace {

using HF = helperkit::HelperFunctions;
using engine::Vector2;
using engine::Vector3;

TEST(HelperFunctionsGeometryTest, ScalarsAndComparisons) {
  EXPECT_DOUBLE_EQ(HF::LerpDouble(10.0, 20.0, 0.25f), 12.5);
  EXPECT_DOUBLE_EQ(HF::LerpDouble(10.0, 20.0, 2.0f), 30.0);              // not clamped
  // Near 1e15 neighbouring floats lie 2^26, about 67 million, apart, so a detour through float
  // would lose the 2 altogether.
  EXPECT_DOUBLE_EQ(HF::LerpDouble(1e15, 1e15 + 2.0, 0.5f), 1e15 + 1.0);  // double precision kept
  EXPECT_FLOAT_EQ(HF::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
  EXPECT_FLOAT_EQ(HF::Remap(-5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 50.0f);  // not clamped
  EXPECT_FLOAT_EQ(HF::Remap(2.5f, 0.0f, 10.0f, 1.0f, 0.0f), 0.75f);
  EXPECT_EQ(HF::Clamp(5, 0, 3), 3);
  EXPECT_EQ(HF::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(HF::Clamp(2, 0, 3), 2);
  EXPECT_EQ(HF::Clamp(0.5, 0.0, 1.0), 0.5);

  EXPECT_TRUE(HF::CompareFloat(1.0f, 1.05f, 0.1f));
  EXPECT_FALSE(HF::CompareFloat(1.0f, 1.25f, 0.1f));
  EXPECT_FALSE(HF::CompareFloat(1.0f, 1.0f, 0.0f));  // strictly less than epsilon
  EXPECT_TRUE(HF::CompareVector2({0, 0}, {0.3f, 0.4f}, 0.51f));
  EXPECT_FALSE(HF::CompareVector2({0, 0}, {0.3f, 0.4f}, 0.49f));
  EXPECT_TRUE(HF::CompareVector3({1, 1, 1}, {1, 1, 1.2f}, 0.3f));
  // The distance is sqrt(3 * 0.2 * 0.2), about 0.346, which is beyond 0.3.
  EXPECT_FALSE(HF::CompareVector3({1, 1, 1}, {1.2f, 1.2f, 1.2f}, 0.3f));  // each axis near, the distance not

  const engine::Color a(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_TRUE(HF::CompareColors(a, {0.55f, 0.45f, 0.5f, 1.0f}, false, 0.1f));
  EXPECT_FALSE(HF::CompareColors(a, {0.5f, 0.5f, 0.7f, 1.0f}, false, 0.1f));
  EXPECT_FALSE(HF::CompareColors(a, {0.5f, 0.5f, 0.5f, 0.0f}, false, 0.1f));
  EXPECT_TRUE(HF::CompareColors(a, {0.5f, 0.5f, 0.5f, 0.0f}, true, 0.1f));
}

TEST(HelperFunctionsGeometryTest, VectorsAndAngles) {
  Vector3 v3(3, 0, 4);
  HF::NormalizeSafe(v3, 0.001f);
  EXPECT_FLOAT_EQ(v3.x, 0.6f);
  EXPECT_FLOAT_EQ(v3.z, 0.8f);
  Vector3 tiny(1e-4f, 0, 0);
  HF::NormalizeSafe(tiny, 1e-3f);
  EXPECT_EQ(tiny.x, 1e-4f) << "at or below epsilon the vector is left as it is";
  HF::NormalizeSafe(tiny, 1e-6f);
  EXPECT_FLOAT_EQ(tiny.x, 1.0f) << "a small epsilon lets a short vector be normalised";
  Vector2 v2(0, -2);
  HF::NormalizeSafe(v2, 0.5f);
  EXPECT_FLOAT_EQ(v2.y, -1.0f);
  Vector2 zero;
  // Length 0 is not below an epsilon of 0, so the rule for leaving a vector alone has to include
  // equality; dividing would give 0 / 0, which is NaN.
  HF::NormalizeSafe(zero, 0.0f);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);

  EXPECT_EQ(HF::ToXZ2D({1, 2, 3}), Vector2(1, 3));
  EXPECT_EQ(HF::ToXZ3D({1, 2}), Vector3(1, 0, 2));
  EXPECT_EQ(HF::ToVector3({1, 2}), Vector3(1, 2, 0));

  EXPECT_EQ(HF::GetVector2ByAngle(0), Vector2(1, 0));
  EXPECT_EQ(HF::GetVector2ByAngle(90), Vector2(0, 1));
  EXPECT_EQ(HF::GetVector2ByAngle(-90), Vector2(0, -1));
  EXPECT_NEAR(HF::GetAngleByVector2({0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(HF::GetAngleByVector2({-1, 0}), 180.0f, 1e-4f);
  EXPECT_NEAR(HF::GetAngleByVector2({1, -1}), -45.0f, 1e-4f);
  EXPECT_NEAR(HF::GetAngleByVector2(HF::GetVector2ByAngle(37.0f)), 37.0f, 1e-3f);

  struct Case {
    float angle, from, to, result;
  };
  // Limits may be negative, but results are expressed from 0 to 360. 300 is the same direction as
  // -60, which clamps to -30 and comes back as 330; 200 equals -160 and also ends at 330, while
  // 180 counts as positive and ends at 30.
  const Case clamps[] = {
      {10, -30, 30, 10},   {45, -30, 30, 30},   {-10, -30, 30, 350}, {-45, -30, 30, 330},
      {300, -30, 30, 330}, {200, -30, 30, 330}, {180, -30, 30, 30},  {350, -30, 30, 350},
  };
  for (const Case& c : clamps) {
    EXPECT_FLOAT_EQ(HF::ClampAngle(c.angle, c.from, c.to), c.result) << c.angle;
  }

  // The offset from the pivot is (1, 0, 0); turned it becomes (0, 0, -1), and adding the pivot
  // back gives (1, 0, 0).
  const Vector3 turned =
      HF::RotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, engine::Quaternion::Euler(Vector3(0, 90, 0)));
  EXPECT_EQ(turned, Vector3(1, 0, 0));  // 90 degrees about y takes +x to -z (left-handed)

  EXPECT_EQ(HF::SnapPositionToGrid({0.5f, 1.5f, -2.5f}), Vector3(0, 2, -2));  // halves to even
  EXPECT_EQ(HF::SnapPositionToGrid({0.49f, 1.51f, -0.7f}), Vector3(0, 2, -1));
}

TEST(HelperFunctionsGeometryTest, RandomVectorStaysInItsRanges) {
  engine::Random::Global().Seed(7);
  for (int i = 0; i < 200; ++i) {
    // The arguments are the length range, then the angle range in degrees. 10 to 80 stays in the
    // first quadrant, so the signed angle read back needs no wrapping.
    const Vector2 v = HF::GetRandomVector(2.0f, 3.0f, 10.0f, 80.0f);
    EXPECT_GE(v.Magnitude(), 2.0f - 1e-4f);
    EXPECT_LE(v.Magnitude(), 3.0f + 1e-4f);
    const float angle = HF::GetAngleByVector2(v);
    EXPECT_GE(angle, 10.0f - 1e-3f);
    EXPECT_LE(angle, 80.0f + 1e-3f);
  }
  // Angle first, then length: the same draws give the same vector.
  engine::Random::Global().Seed(11);
  const float angle = engine::Random::Global().Range(0.0f, 360.0f);
  const float length = engine::Random::Global().Range(1.0f, 5.0f);
  // Seeding with 11 again rewinds the generator, so the helper gets the same two draws as the
  // lines above.
  engine::Random::Global().Seed(11);
  EXPECT_EQ(HF::GetRandomVector(1.0f, 5.0f, 0.0f, 360.0f), HF::GetVector2ByAngle(angle) * length);
}

TEST(HelperFunctionsGeometryTest, SegmentIntersection) {
  struct Case {
    Vector2 p1, p2, p3, p4;
    bool meets;
    const char* label;
  };
  // In the fourth row the lines cross at (0.6, 0.6), inside the first segment but before the
  // second starts at x = 1.5. A point segment has a zero direction, so the cross product of the
  // two directions is zero, just as for parallel segments.
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, "crossing"},
      {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true, "touching at end points"},
      {{0, 0}, {2, 0}, {1, 0}, {1, 5}, true, "an end point on the other segment"},
      {{0, 0}, {1, 1}, {1.5f, 0}, {3, -1}, false, "the lines meet outside the segments"},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, "parallel"},
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, "collinear overlap counts as parallel"},
      {{1, 1}, {1, 1}, {0, 0}, {2, 2}, false, "a point segment"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HF::CheckLineSegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.meets) << c.label;
  }
}

TEST(HelperFunctionsGeometryTest, SegmentCircleIntersection) {
  // What counts is meeting the outline, not the disc, so a segment wholly inside misses. A segment
  // of zero length has no direction to solve along; its distance from the centre settles it: 1
  // meets, 0.5 does not.
  struct Case {
    Vector2 a, b;
    bool meets;
    const char* label;
  };
  // The unit circle around (0, 0).
  const Case cases[] = {
      {{-2, 0}, {2, 0}, true, "through the circle"},
      {{0, 0}, {2, 0}, true, "from inside out"},
      {{-2, 1}, {2, 1}, true, "tangent"},
      {{-2, 2}, {2, 2}, false, "above"},
      {{2, 0}, {3, 0}, false, "on the line but beyond the circle"},
      {{-0.5f, 0}, {0.5f, 0}, false, "wholly inside"},
      {{1, 0}, {1, 0}, true, "a point on the outline"},
      {{0.5f, 0}, {0.5f, 0}, false, "a point inside"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HF::CheckLineCircleIntersection(c.a, c.b, {0, 0}, 1.0f), c.meets) << c.label;
  }
}

TEST(HelperFunctionsGeometryTest, MatrixMovesPointsOntoTheHorizontalPlane) {
  const Vector3 direction(1, -2, 0.5f);
  const engine::Matrix4x4 m = HF::CreateMatrixToMovePointOntoXZPlane(direction, 3.0f);
  // The row is x - (dx / dy) * (y - 3); with dx / dy = 1 / -2 that makes x + 0.5y - 1.5. Row 2
  // does the same for z with 0.5 / -2, giving z + 0.25y - 0.75. The division means the direction's
  // y must not be zero.
  EXPECT_EQ(m.GetRow(0), engine::Vector4(1, 0.5f, 0, -1.5f));
  EXPECT_EQ(m.GetRow(1), engine::Vector4(0, 0, 0, 3));
  EXPECT_EQ(m.GetRow(2), engine::Vector4(0, 0.25f, 1, -0.75f));
  EXPECT_EQ(m.GetRow(3), engine::Vector4(0, 0, 0, 1));
  // Any point, moved along the direction, lands at height 3 on the line through it.
  const Vector3 point(4, 7, -2);
  const Vector3 moved = m.MultiplyPoint3x4(point);
  EXPECT_FLOAT_EQ(moved.y, 3.0f);
  // t = (3 - 7) / -2 = 2, so the point lands at (6, 3, -1).
  const float t = (3.0f - point.y) / direction.y;
  EXPECT_EQ(moved, point + direction * t);
}

TEST(HelperFunctionsGeometryTest, RectanglesOverlapOrTouch) {
  const engine::Rect one(0, 0, 10, 10);
  EXPECT_TRUE(HF::Contains(one, {5, 5, 10, 10}));
  EXPECT_TRUE(HF::Contains(one, {2, 2, 1, 1}));    // inside
  EXPECT_TRUE(HF::Contains(one, {10, 0, 5, 5}));   // sharing an edge counts
  EXPECT_TRUE(HF::Contains(one, {-5, -5, 5, 5}));  // sharing a corner counts
  EXPECT_FALSE(HF::Contains(one, {10.5f, 0, 5, 5}));
  EXPECT_FALSE(HF::Contains(one, {0, -6, 5, 5}));
}

TEST(HelperFunctionsGeometryTest, BoundsCorners) {
  // Bounds takes a centre and a full size, so this box spans 0 to 2, 0 to 4 and 0 to 6.
  const engine::Bounds bounds(Vector3(1, 2, 3), Vector3(2, 4, 6));
  std::array<Vector3, 8> corners;
  HF::GetCornersInWorldSpace(bounds, corners);
  // x changes slowest and z fastest: the index is 4 for high x, plus 2 for high y, plus 1 for high
  // z.
  const std::array<Vector3, 8> expected = {Vector3(0, 0, 0), Vector3(0, 0, 6), Vector3(0, 4, 0),
                                           Vector3(0, 4, 6), Vector3(2, 0, 0), Vector3(2, 0, 6),
                                           Vector3(2, 4, 0), Vector3(2, 4, 6)};
  EXPECT_EQ(corners, expected);

  EXPECT_TRUE(HF::IsObjectFullyInBounds(bounds, corners)) << "the surface counts as inside";
  const engine::Bounds smaller(Vector3(1, 2, 3), Vector3(1, 1, 1));
  EXPECT_FALSE(HF::IsObjectFullyInBounds(smaller, corners));
  std::array<Vector3, 8> inner;
  HF::GetCornersInWorldSpace(smaller, inner);
  EXPECT_TRUE(HF::IsObjectFullyInBounds(bounds, inner));
  // Corner 5 is high x, low y, high z, here (1.5, 1.5, 3.5); 2.01 pushes it just past the outer
  // box's face at x = 2.
  inner[5].x = 2.01f;
  EXPECT_FALSE(HF::IsObjectFullyInBounds(bounds, inner)) << "one corner outside is enough";
}

}  // namespace
