/*
 * Checks a component that carries its object along a list of way-points: pace, snapping, the space
 * the points are read in and the choice of the first point. MakeMover builds the object and fills
 * in its fields before a frame has run, so a test can still change tolerance, space or start index
 * until its next RunFrames call. From then on the tests only read the transform and the target
 * index.
 */
#include "helper_kit/BasicTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

/// 0.02 s frames, one physics step each.
class BasicTranslatorTest : public pftest::EngineTest {
 protected:
  // Step lengths in the tests follow from this: speed 1.5 gives 0.03 m a frame, speed 25 gives 0.5
  // m.
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  helperkit::BasicTranslator* MakeMover(Vector3 position, std::vector<Vector3> targets, float speed,
                                        engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    if (parent != nullptr) {
      object->GetTransform().SetParent(parent, false);
    }
    // Set after parenting, so this is a world position under the parent: with the parent at x =
    // 10, (11, 0, 0) leaves the mover 1 m from it.
    object->GetTransform().SetPosition(position);
    auto* mover = object->AddComponent<helperkit::BasicTranslator>();
    mover->m_targetPositions = std::move(targets);
    mover->m_speed = speed;
    return mover;
  }
};

TEST_F(BasicTranslatorTest, ShuttlesOutAndBackAtItsSpeedWithoutJumping) {
  // Out 3 m along z and back, 0.03 m a step; a way-point counts as reached within 1 mm (the
  // default squared 0.01 snaps from up to 0.1 m away).
  helperkit::BasicTranslator* mover = MakeMover(Vector3(1, 0, 0), {Vector3(0, 0, 3), Vector3(0, 0, 0)}, 1.5f);
  mover->m_epsilon = 1e-6f;
  float previous = 0.0f;
  float farthest = 0.0f;
  int arrivedOut = -1;
  int arrivedBack = -1;
  // Each leg takes 3 / 0.03 = 100 steps; the last 20 show that the list wraps round and the pace
  // holds.
  for (int step = 1; step <= 220; ++step) {
    RunFrames(1);
    const Vector3 p = mover->GetTransform().GetPosition();
    EXPECT_NEAR(std::fabs(p.z - previous), 0.03f, 1e-4f) << "step " << step;
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    farthest = std::max(farthest, p.z);
    // The index names the point being headed for, so it turns to 1 on reaching point 0.
    if (arrivedOut < 0 && mover->GetTargetPosIndex() == 1) {
      arrivedOut = step;
      EXPECT_FLOAT_EQ(p.z, 3.0f) << "it snaps onto the way-point";
    }
    // The index is also 0 before the first arrival, hence the check on arrivedOut.
    if (arrivedOut > 0 && arrivedBack < 0 && mover->GetTargetPosIndex() == 0) {
      arrivedBack = step;
      EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    previous = p.z;
  }
  EXPECT_EQ(arrivedOut, 100);
  EXPECT_EQ(arrivedBack, 200);
  EXPECT_FLOAT_EQ(farthest, 3.0f);
  EXPECT_EQ(mover->GetStartPos(), Vector3(1, 0, 0));

  // With the default tolerance the way-point is taken from 0.1 m away: 91 steps of 0.01 m, then
  // onto it.
  helperkit::BasicTranslator* loose = MakeMover(Vector3::Zero(), {Vector3(0, 0, 1)}, 0.5f);
  RunFrames(91);
  EXPECT_EQ(loose->GetTransform().GetPosition(), Vector3(0, 0, 1));
}

TEST_F(BasicTranslatorTest, WayPointsAreInItsSpaceAndRelativeToItsStartWhenAsked) {
  struct Case {
    const char* name;
    bool local;
    bool relative;
    Vector3 expected;  // world position once there
  };
  // The parent sits at x = 10; the mover starts 1 m further; the way-point is (0, 0, 2).
  const Case cases[] = {
      {"local, relative", true, true, Vector3(11, 0, 2)},
      {"local, absolute", true, false, Vector3(10, 0, 2)},
      {"world, relative", false, true, Vector3(11, 0, 2)},
      {"world, absolute", false, false, Vector3(0, 0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->GetTransform().SetPosition(Vector3(10, 0, 0));
    // At 1000 * 0.02 = 20 m a step every case arrives in its first step, the longest way being
    // about 11.2 m; the other frames show that it stays there.
    helperkit::BasicTranslator* mover =
        MakeMover(Vector3(11, 0, 0), {Vector3(0, 0, 2)}, 1000.0f, &parent->GetTransform());
    mover->m_localSpace = c.local;
    mover->m_relative = c.relative;
    RunFrames(3);
    const Vector3 p = mover->GetTransform().GetPosition();
    EXPECT_NEAR((p - c.expected).Magnitude(), 0.0f, 1e-4f) << p.x << " " << p.y << " " << p.z;
  }
}

TEST_F(BasicTranslatorTest, StartsAtItsStartIndexOrTheFirstPoint) {
  struct Case {
    const char* name;
    int startIndex;
    float expectedZ;  // after one 0.5 m step
  };
  // The sign of z tells which point was chosen; an index outside the list falls back to the first.
  const Case cases[] = {
      {"the first", 0, 0.5f}, {"the second", 1, -0.5f}, {"past the end", 5, 0.5f}, {"negative", -1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    helperkit::BasicTranslator* mover =
        MakeMover(Vector3::Zero(), {Vector3(0, 0, 4), Vector3(0, 0, -4)}, 25.0f);
    mover->m_startIndex = c.startIndex;
    RunFrames(1);
    EXPECT_NEAR(mover->GetTransform().GetPosition().z, c.expectedZ, 1e-5f);
  }
  helperkit::BasicTranslator* still = MakeMover(Vector3(0, 2, 0), {}, 25.0f);
  RunFrames(5);
  EXPECT_EQ(still->GetTransform().GetPosition(), Vector3(0, 2, 0)) << "no way-points, no movement";
}

}  // namespace
