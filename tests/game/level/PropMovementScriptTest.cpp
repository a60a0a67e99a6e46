/*
 * Drives a prop that slides to a target position or turns to a target rotation and jumps back to
 * its start once it is close enough. Each case sets the script's public fields before the first
 * frame, then steps one frame at a time until a value runs backwards, which is the sign of the
 * jump.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/PropMovementScript.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

class PropMovementScriptTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  game::PropMovementScript* MakeProp(Vector3 position) {
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    prop->GetTransform().SetPosition(position);
    return prop->AddComponent<game::PropMovementScript>();
  }
};

TEST_F(PropMovementScriptTest, SlidesToTheTargetAndStartsOverWithinTheTolerance) {
  game::PropMovementScript* prop = MakeProp(Vector3(1, 0, 0));
  prop->isMoving = true;
  prop->targetPosition = Vector3(2, 0, 0);
  prop->speed = 1.0f;
  prop->TrahsHold = 0.05f;
  RunFrames(1);
  // The 0.05 set above reads back as 0.15 after the first frame, so the bounds below use 0.15.
  EXPECT_FLOAT_EQ(prop->TrahsHold, 0.15f);
  EXPECT_EQ(prop->startPosition, Vector3(1, 0, 0));
  float previous = prop->GetTransform().GetPosition().x;
  int resetFrame = -1;
  for (int frame = 2; frame <= 60 && resetFrame < 0; ++frame) {
    RunFrames(1);
    const float x = prop->GetTransform().GetPosition().x;
    if (x < previous) {
      resetFrame = frame;
      EXPECT_FLOAT_EQ(x, 1.0f);
    } else {
      // After 42 steps x is 1.84, still 0.16 short; the 43rd would reach 1.86, only 0.14 short, so
      // it shows up as the reset.
      EXPECT_LT(x, 2.0f - 0.15f);
    }
    previous = x;
  }
  // 0.02 m a frame: the step that gets within 0.15 of x = 2 is the 43rd.
  EXPECT_EQ(resetFrame, 43);
}

TEST_F(PropMovementScriptTest, TurnsTowardsNegativeAnglesAndStartsOver) {
  game::PropMovementScript* prop = MakeProp(Vector3(0, 0, 0));
  prop->isRotating = true;
  prop->targetRotation = Vector3(0, 0, -30);
  prop->speedRotation = 1.0f;
  RunFrames(1);
  // From (0, 0, 0) the triple grows along the target's direction by at most 1 a frame.
  float lowest = 0.0f;
  bool startedOver = false;
  for (int frame = 0; frame < 40 && !startedOver; ++frame) {
    RunFrames(1);
    const Vector3 e = prop->CurrentEulerAngles();
    const float angle =
        engine::Quaternion::Angle(prop->GetTransform().GetRotation(), engine::Quaternion::Euler(e));
    ASSERT_LT(angle, 0.01f);
    // Turning only lowers z, so a rise of more than half a degree can only be the jump back.
    if (e.z > lowest + 0.5f) {
      startedOver = true;
      EXPECT_EQ(e, prop->startRotation);
    }
    lowest = engine::Mathf::Min(lowest, e.z);
  }
  EXPECT_TRUE(startedOver);
  EXPECT_LE(lowest, -29.0f);
}

}  // namespace
