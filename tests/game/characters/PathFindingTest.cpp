/*
 * Checks path finding over the baked test room: moving a point onto the mesh, finding a route
 * between two points, and stepping along a route's corners. The room's wall forces a detour
 * through one door and its island cannot be reached, which gives a long path and a missing one to
 * compare. The corner tests need no scene, since they build their path by hand. Much of the
 * checking concerns the output arguments, which start with marker values so that a write, or the
 * lack of one, shows.
 */
#include "game/characters/PathFinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/game/characters/NavRoomTest.h"

namespace {

using engine::Vector3;
using game::PathFinding;

class PathFindingTest : public pftest::NavRoomTest {};

// Sums the straight pieces between neighbouring corners. Starting at index 1 makes a path with no
// corner or a single one 0 m long.
float PathFindingLength(const engine::NavMeshPath& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.Corners().size(); ++i) {
    length += (path.Corners()[i] - path.Corners()[i - 1]).Magnitude();
  }
  return length;
}

// The other room tests rest on this bake, so when they fail together this one shows the baker's
// own error text.
TEST_F(PathFindingTest, TheRoomBakes) {
  ASSERT_TRUE(Data().IsBaked()) << BakeError();
  EXPECT_TRUE(Data().Polygons().IsConsistent());
}

TEST_F(PathFindingTest, SamplePositionMovesToTheNearestMeshPointWithinTheDistance) {
  struct Case {
    const char* what;
    Vector3 from;
    float maxDistance;
    bool found;
    bool inWall;
  };
  // The distances decide the results: 0.6 m above the floor is within 1 m but 4 m is not, x = 15
  // is 5 m past the floor's edge at x = 10, and 0.3 m above the island is within 0.5 m.
  const Case cases[] = {
      {"above the floor", Vector3(-5, 0.6f, -5), 1.0f, true, false},
      {"too high above the floor", Vector3(-5, 4, -5), 1.0f, false, false},
      {"inside the wall", Vector3(0, 0.2f, 0), 1.0f, true, true},
      {"beside the room", Vector3(15, 0, 0), 1.0f, false, false},
      {"on the island", Vector3(30, 0.3f, 0), 0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vector3 pos = c.from;
    ASSERT_EQ(PathFinding::SamplePosition(pos, c.maxDistance), c.found);
    if (!c.found) {
      // A failed search leaves the caller's position as it was.
      EXPECT_EQ(pos, c.from);
      continue;
    }
    EXPECT_LE((pos - c.from).Magnitude(), c.maxDistance + 1e-4f);
    EXPECT_NEAR(pos.y, 0.0f, 0.15f);
    // Off the wall by at least most of the agent's radius.
    if (c.inWall) {
      // The wall is 0.4 m thick and centred on z = 0, so its face is at 0.2 and the point must lie
      // at least 0.3 m beyond that, on either side.
      EXPECT_GE(std::fabs(pos.z), 0.2f + 0.3f);
    }
  }
}

TEST_F(PathFindingTest, FindPathGoesRoundTheWallThroughTheDoor) {
  const Vector3 from(-5, 0, -5);
  const Vector3 to(-5, 0, 5);
  int cornerIndex = 7;
  Vector3 end(99, 99, 99);
  std::optional<engine::NavMeshPath> path =
      PathFinding::FindPath(from, to, engine::NavMesh::AllAreas, cornerIndex, end, true);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->Status(), engine::NavMeshPathStatus::PathComplete);
  EXPECT_EQ(cornerIndex, 0);
  EXPECT_NEAR((end - to).Magnitude(), 0.0f, 0.2f);
  // A straight path has two corners, so a third means the route bends.
  ASSERT_GE(path->Corners().size(), 3u);
  EXPECT_NEAR((path->Corners().front() - from).Magnitude(), 0.0f, 0.2f);
  EXPECT_NEAR((path->Corners().back() - end).Magnitude(), 0.0f, 1e-3f);
  // Through the door: a corner at its edge, and about twice the way to it and back.
  bool atDoor = false;
  for (const Vector3& corner : path->Corners()) {
    atDoor = atDoor || (corner.x > 5.5f && corner.x < 8.5f && std::fabs(corner.z) < 1.0f);
  }
  EXPECT_TRUE(atDoor);
  // From x = -5 to the door's edge at x = 6 is 11 m along and 5 m across, about 12.1 m, and the
  // same again on the far side. With 5% allowed off, the path must be longer than about 23 m,
  // while the straight line through the wall is 10 m.
  EXPECT_GT(PathFindingLength(*path), 2.0f * std::sqrt(11.0f * 11.0f + 5.0f * 5.0f) * 0.95f);
}

TEST_F(PathFindingTest, FindPathGivesNothingUnlessThePathIsComplete) {
  struct Case {
    const char* what;
    Vector3 to;
  };
  const Case cases[] = {
      // The island is on the mesh, but no path reaches it.
      {"the island", Vector3(30, 0, 0)},
      // Nothing of the mesh lies within the straight distance of a point far below.
      {"far below the room", Vector3(-5, -60, -5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int cornerIndex = 7;
    Vector3 end(99, 99, 99);
    EXPECT_FALSE(
        PathFinding::FindPath(Vector3(-5, 0, -5), c.to, engine::NavMesh::AllAreas, cornerIndex, end, true));
    // Without a complete path the index and the end point keep the caller's values, so only the
    // returned optional tells of the failure.
    EXPECT_EQ(cornerIndex, 7);
    EXPECT_EQ(end, Vector3(99, 99, 99));
  }
}

TEST_F(PathFindingTest, FindPathWithHeightsIgnoredStartsAtTheTargetsHeight) {
  // From 1.5 m above the floor (a body's centre) the start is looked for at floor height.
  int cornerIndex = 0;
  Vector3 end;
  // The two calls differ in the last argument alone, so the height of the start is what makes the
  // second one fail.
  EXPECT_TRUE(PathFinding::FindPath(Vector3(-5, 2.5f, -5), Vector3(-5, 0, -8), engine::NavMesh::AllAreas,
                                    cornerIndex, end, true));
  EXPECT_FALSE(PathFinding::FindPath(Vector3(-5, 2.5f, -5), Vector3(-5, 0, -8), engine::NavMesh::AllAreas,
                                     cornerIndex, end, false));
}

TEST(PathFindingCornersTest, GetNextPositionOnPathAdvancesWithinEpsilon) {
  engine::NavMeshPath path;
  // The middle corner is 5 m up, so a point below it is near or far depending on whether heights
  // count.
  path.Set({Vector3(0, 0, 0), Vector3(0, 5, 3), Vector3(4, 0, 3)}, engine::NavMeshPathStatus::PathComplete);
  struct Case {
    const char* what;
    Vector3 at;
    bool ignoreY;
    int index;
    bool result;
    int indexAfter;
    Vector3 next;
  };
  // With a 1 m epsilon, z = 3.5 is 0.5 m across from the middle corner, so the index moves on to
  // 2. Counting the 5 m of height it is about 5 m away and the index stays. At the last corner the
  // result is false but that corner is still given, while an index past the end leaves next
  // untouched.
  const Case cases[] = {
      {"far from the corner", Vector3(0, 0, 0), true, 1, true, 1, Vector3(0, 5, 3)},
      {"within epsilon across, heights ignored", Vector3(0, 0, 3.5f), true, 1, true, 2, Vector3(4, 0, 3)},
      {"within epsilon across, but 5 m below", Vector3(0, 0, 3.5f), false, 1, true, 1, Vector3(0, 5, 3)},
      {"at the last corner", Vector3(4, 0, 3.2f), true, 2, false, 2, Vector3(4, 0, 3)},
      {"an index past the end", Vector3(0, 0, 0), true, 3, false, 3, Vector3(-1, -1, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int index = c.index;
    Vector3 next(-1, -1, -1);
    EXPECT_EQ(PathFinding::GetNextPositionOnPath(c.at, 1.0f, c.ignoreY, &path, index, next), c.result);
    EXPECT_EQ(index, c.indexAfter);
    EXPECT_EQ(next, c.next);
  }
}

TEST(PathFindingCornersTest, GetNextPositionOnPathIsFalseWithoutCorners) {
  engine::NavMeshPath empty;
  int index = 0;
  Vector3 next;
  EXPECT_FALSE(PathFinding::GetNextPositionOnPath(Vector3(), 1.0f, true, nullptr, index, next));
  EXPECT_FALSE(PathFinding::GetNextPositionOnPath(Vector3(), 1.0f, true, &empty, index, next));
}

}  // namespace
