#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsBackendTypes.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::PhysicsSolverSettings;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

/// Everything off: Bullet's plain solver.
PhysicsSolverSettings PlainSolver() {
  PhysicsSolverSettings settings;
  settings.speculativeContacts = false;
  settings.groundPasses = 0;
  settings.positionIterations = 0;
  return settings;
}

/// The plain solver with one addition switched on by `change`.
PhysicsSolverSettings PlainWith(const std::function<void(PhysicsSolverSettings&)>& change) {
  PhysicsSolverSettings settings = PlainSolver();
  change(settings);
  return settings;
}

/// The lowest point of a box collider's corners, world y.
float LowestCorner(const GameObject& box, const Vector3& size) {
  float lowest = 1e9f;
  for (int k = 0; k < 8; ++k) {
    const Vector3 corner((k & 1 ? 0.5f : -0.5f) * size.x, (k & 2 ? 0.5f : -0.5f) * size.y,
                         (k & 4 ? 0.5f : -0.5f) * size.z);
    lowest = std::min(lowest, box.GetTransform().TransformPoint(corner).y);
  }
  return lowest;
}

class PhysicsSolverSettingsTest : public pftest::PhysicsTest {
 protected:
  /// Lowest a box of `size` got (its deepest corner, metres of world y) over `frames` frames.
  float Lowest(const GameObject& box, const Vector3& size, int frames) {
    float lowest = LowestCorner(box, size);
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      lowest = std::min(lowest, LowestCorner(box, size));
    }
    return lowest;
  }
};

// A small box thrown at the floor at 20 m/s (40 cm a step) lands on it. Plain, it ends the step
// of the impact about a step's travel deep; with speculative contacts a level box stops at the
// surface, and a tilted one, pivoting on the corner that arrives first, is caught within a few
// centimetres.
TEST_F(PhysicsSolverSettingsTest, SpeculativeContactsStopAFastBoxAtTheSurface) {
  struct Case {
    const char* name;
    Quaternion turn;
    bool speculative;
    float lowestAbove;  // the box's deepest corner stays above this (world y)...
    float lowestBelow;  // ...and goes below this
  };
  const Case cases[] = {
      {"level, speculative", Quaternion::Identity(), true, -0.005f, 1.0f},
      {"level, plain", Quaternion::Identity(), false, -1.0f, -0.1f},
      {"tilted, speculative", Quaternion::Euler(20, 30, 10), true, -0.05f, 1.0f},
      {"tilted, plain", Quaternion::Euler(20, 30, 10), false, -1.0f, -0.15f},
  };
  const Vector3 size(0.2f, 0.1f, 0.3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    World().SetSolverSettings(
        PlainWith([&](PhysicsSolverSettings& s) { s.speculativeContacts = c.speculative; }));
    MakeGround();
    GameObject* box = MakeBox("Box", Vector3(0, 1.13f, 0), size, 2.0f);
    box->GetTransform().SetRotation(c.turn);
    box->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, -20, 0));
    const float lowest = Lowest(*box, size, 10);
    EXPECT_GT(lowest, c.lowestAbove);
    EXPECT_LT(lowest, c.lowestBelow);
  }
}

// A heavy body joined to a light one that rests on the floor (a body on its foot): the ground
// passes stop the heavy one on the light one instead of letting it drive the light one down.
TEST_F(PhysicsSolverSettingsTest, TheGroundPassHoldsALightBodyUnderAHeavyOne) {
  float sunk[2] = {0, 0};
  for (int ground = 0; ground < 2; ++ground) {
    SCOPED_TRACE(ground);
    TearDown();
    SetUp();
    World().SetSolverSettings(
        PlainWith([&](PhysicsSolverSettings& s) { s.groundPasses = ground == 1 ? 2 : 0; }));
    MakeGround();
    const Vector3 size(0.1f, 0.08f, 0.25f);
    GameObject* foot = MakeBox("Foot", Vector3(0, 0.04f, 0), size, 1.0f);
    GameObject* body = MakeBox("Body", Vector3(0, 0.33f, 0), Vector3(0.3f, 0.5f, 0.2f), 50.0f);
    body->AddComponent<engine::FixedJoint>()->SetConnectedBody(foot->GetComponent<Rigidbody>());
    RunFrames(25);
    sunk[ground] = -Lowest(*foot, size, 50);
  }
  EXPECT_GT(sunk[0], 0.015f) << "plain, the foot gives way";
  EXPECT_LT(sunk[1], 0.005f) << "with the pass it holds";
}

// The position pass puts a joint's anchors back together and moves a box out of the floor
// within the step, by their positions, where the solver alone takes several steps.
TEST_F(PhysicsSolverSettingsTest, ThePositionPassMendsJointsAndDepthsWithinAStep) {
  for (int passes : {0, 2}) {
    SCOPED_TRACE(passes);
    TearDown();
    SetUp();
    World().SetSolverSettings(PlainWith([&](PhysicsSolverSettings& s) { s.positionIterations = passes; }));
    MakeGround();
    // A box held to the world by a fixed joint, moved 10 cm off its anchor, and a box sunk 8 cm
    // into the floor.
    GameObject* held = MakeBox("Held", Vector3(3, 2, 0), Vector3(0.2f, 0.2f, 0.2f), 1.0f);
    held->GetComponent<Rigidbody>()->SetUseGravity(false);
    held->AddComponent<engine::FixedJoint>();
    RunFrames(1);
    held->GetTransform().SetPosition(Vector3(3.1f, 2, 0));
    const Vector3 size(0.4f, 0.2f, 0.4f);
    GameObject* sunk = MakeBox("Sunk", Vector3(-3, 0.02f, 0), size, 2.0f);
    RunFrames(1);
    const float apart = (held->GetTransform().GetPosition() - Vector3(3, 2, 0)).Magnitude();
    const float depth = -LowestCorner(*sunk, size);
    if (passes > 0) {
      EXPECT_LT(apart, 0.002f);
      EXPECT_LT(depth, 0.02f);
    } else {
      EXPECT_GT(apart, 0.01f);
      EXPECT_GT(depth, 0.05f);
    }
  }
}

}  // namespace
