#include "helper_kit/motion/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "helper_kit/motion/SplineMover.h"

namespace {

using engine::Vector2;
using helperkit::SplinePath;

void ExpectPoints(const SplinePath& path, const std::vector<Vector2>& expected) {
  ASSERT_EQ(path.NumPoints(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR((path.points[i] - expected[i]).Magnitude(), 0.0f, 1e-5f) << "point " << i;
  }
}

TEST(SplinePathTest, EditsKeepTheAnchorControlLayout) {
  SplinePath path(Vector2(10, 0));
  ExpectPoints(path, {{9, 0}, {9.5f, 0.5f}, {10.5f, -0.5f}, {11, 0}});
  EXPECT_EQ(path.NumSegments(), 1);

  // The new segment starts with the last control reflected about the last anchor.
  path.AddSegment(Vector2(13, 0));
  ExpectPoints(path,
               {{9, 0}, {9.5f, 0.5f}, {10.5f, -0.5f}, {11, 0}, {11.5f, 0.5f}, {12.25f, 0.25f}, {13, 0}});
  EXPECT_EQ(path.NumSegments(), 2);

  // Moving a control turns its partner across the anchor, keeping the partner's distance.
  path.MovePoint(4, Vector2(12, 0));
  EXPECT_NEAR((path[2] - Vector2(11 - std::sqrt(0.5f), 0)).Magnitude(), 0.0f, 1e-5f);
  // Moving an anchor carries its controls.
  path.MovePoint(3, Vector2(11, 1));
  EXPECT_NEAR((path[4] - Vector2(12, 1)).Magnitude(), 0.0f, 1e-5f);

  path.SetIsClosed(true);
  EXPECT_EQ(path.NumPoints(), 9);
  EXPECT_EQ(path.NumSegments(), 3);
  EXPECT_NEAR((path[7] - (path[6] * 2.0f - path[5])).Magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR((path[8] - (path[0] * 2.0f - path[1])).Magnitude(), 0.0f, 1e-5f);
  const std::array<Vector2, 4> closing = path.GetPointsInSegment(2);
  EXPECT_EQ(closing[3], path[0]) << "the closing segment wraps to the first anchor";
  path.SetIsClosed(true);
  EXPECT_EQ(path.NumPoints(), 9) << "closing a closed path changes nothing";
  path.SetIsClosed(false);
  EXPECT_EQ(path.NumPoints(), 7);

  path.SplitSegment(Vector2(10, 2), 0);
  EXPECT_EQ(path.NumSegments(), 3);
  EXPECT_EQ(path[3], Vector2(10, 2));
  path.DeleteSegment(3);
  EXPECT_EQ(path.NumSegments(), 2);
  path.DeleteSegment(6);
  EXPECT_EQ(path.NumSegments(), 1);
  EXPECT_EQ(path[3], Vector2(11, 1)) << "the last anchor of an open path goes with its two controls";
  path.DeleteSegment(0);
  EXPECT_EQ(path.NumSegments(), 1) << "the last segment stays";
}

TEST(SplinePathTest, AutomaticControlPointsSmoothEveryAnchorAndCannotBeMovedByHand) {
  SplinePath path(Vector2(0, 0));  // anchors (-1, 0) and (1, 0)
  path.AddSegment(Vector2(2, 2));
  path.AddSegment(Vector2(4, 0));
  path.SetAutoSetControlPoints(true);
  // Anchor 3, at (1, 0), between (-1, 0) and (2, 2): its controls lie on one line through it, on
  // opposite sides, half of each neighbour's distance away, along the normalised difference of
  // the unit vectors to its neighbours.
  const Vector2 anchor = path[3];
  const Vector2 toPrevious = (path[0] - anchor).Normalized();
  const Vector2 toNext = (path[6] - anchor).Normalized();
  const Vector2 direction = (toPrevious - toNext).Normalized();
  EXPECT_NEAR((path[2] - (anchor + direction * 1.0f)).Magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR((path[4] - (anchor - direction * (std::sqrt(5.0f) * 0.5f))).Magnitude(), 0.0f, 1e-5f);
  // Open ends: each end control is midway between its anchor and the next control.
  EXPECT_EQ(path[1], (path[0] + path[2]) * 0.5f);
  EXPECT_EQ(path[8], (path[9] + path[7]) * 0.5f);
  const Vector2 before = path[2];
  path.MovePoint(2, Vector2(9, 9));
  EXPECT_EQ(path[2], before);
}

TEST(SplinePathTest, EvenlySpacedPointsLieTheSpacingApart) {
  SplinePath path(Vector2(0, 0));  // from (-1, 0) to (1, 0), an S through the middle
  path.AddSegment(Vector2(3, 0));
  const std::vector<Vector2> points = path.CalculateEvenlySpacedPoints(0.1f, 1.0f);
  ASSERT_GT(points.size(), 30u);
  EXPECT_EQ(points.front(), Vector2(-1, 0));
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_NEAR((points[i] - points[i - 1]).Magnitude(), 0.1f, 5e-3f) << i;
  }
  EXPECT_LT((points.back() - Vector2(3, 0)).Magnitude(), 0.1f);
  EXPECT_EQ(path.CalculateEvenlySpacedPoints(0.0f).size(), 1u) << "no spacing is no endless list";
}

TEST(SplineMoverTest, TravelsFromAnchorToAnchorAndStopsOnTheTarget) {
  SplinePath path(Vector2(1, 0));  // anchors at x = 0 and 2
  path.AddSegment(Vector2(4, 0));
  path.AddSegment(Vector2(6, 0));
  helperkit::SplineMover mover;
  mover.Create(0, 3, 2.0f, path);  // anchors 0 to 2 may be targets
  EXPECT_EQ(mover.GetPosition(), Vector2(0, 0));
  mover.SetTargetPosition(9);
  EXPECT_EQ(mover.TargetPositionIndex(), 2) << "clamped to the allowed anchors";
  int steps = 0;
  while (steps < 1000) {
    mover.Update(0.1f);
    if (!mover.IsMoving) {
      break;
    }
    ++steps;
  }
  EXPECT_EQ(mover.GetPosition(), Vector2(4, 0));
  EXPECT_EQ(mover.SegmentIndex(), 1);
  EXPECT_FLOAT_EQ(mover.T(), 1.0f);
  EXPECT_GE(steps, 15);  // about 4 path units at 2 a second
  EXPECT_LE(steps, 30);
  mover.SetTargetPosition(0);
  for (int i = 0; i < 1000 && (mover.Update(0.1f), mover.IsMoving); ++i) {
  }
  EXPECT_EQ(mover.GetPosition(), Vector2(0, 0));
  EXPECT_EQ(mover.GetNextSegmentIndex(1, 1), 1);
  EXPECT_EQ(mover.GetNextSegmentIndex(0, -1), 0);
  EXPECT_EQ(mover.GetMaxSegments(), 2);
}

}  // namespace
