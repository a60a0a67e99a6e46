/*
 * Checks how a platform on a spline gains speed: it waits while a level has not started, then
 * ramps up, and ramps at once when there is no level. The ramp component drives the speed of the
 * spline mover on the same object, taking the mover's default speed as its maximum. Frames last
 * 0.02 s, so 50 of them make one second.
 */
#include "game/SplineMovingObject.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "helper_kit/motion/BezierSpline.h"
#include "helper_kit/motion/Spline3DMovement.h"
#include "tests/game/level/LevelWorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SplineMovingObjectTest : public pftest::LevelWorldTest {
 protected:
  /// A 100 m straight spline and a platform on it at full speed 4 m/s, ramping over 2 s.
  void MakePlatform() {
    auto* spline = GameObject::Create("Track")->AddComponent<helperkit::BezierSpline>();
    spline->m_nodes = {Vector3(0, 0, 0), Vector3(0, 0, 100)};
    GameObject* platform = GameObject::Create("Platform");
    // The parent link is the only tie between the platform and its track.
    platform->GetTransform().SetParent(&spline->GetTransform(), false);
    m_mover = platform->AddComponent<helperkit::Spline3DMovement>();
    m_mover->m_defaultSpeed = 4.0f;
    m_ramp = platform->AddComponent<game::SplineMovingObject>();
    m_ramp->m_timeUntilMaxSpeed = 2.0f;
  }

  helperkit::Spline3DMovement* m_mover = nullptr;
  game::SplineMovingObject* m_ramp = nullptr;
};

TEST_F(SplineMovingObjectTest, HoldsStillUntilPlayStartsThenRampsToFullSpeed) {
  auto* level = GameObject::Create("Level")->AddComponent<game::LevelManager>();
  MakePlatform();
  // These 2 s are as long as the whole ramp, so one that had begun too early would show full speed
  // here.
  RunFrames(100);
  EXPECT_FALSE(m_mover->IsEnabled());
  EXPECT_EQ(m_mover->m_speed, 0.0f);
  EXPECT_EQ(m_mover->GetTransform().GetPosition(), Vector3::Zero()) << "waits however long the player looks";
  EXPECT_EQ(m_ramp->MaxSpeed(), 4.0f);

  level->StartGameplay();
  RunFrames(50);  // 1 s of the 2 s ramp
  EXPECT_TRUE(m_mover->IsEnabled());
  EXPECT_NEAR(m_mover->m_speed, 2.0f, 0.05f);
  RunFrames(50);
  EXPECT_NEAR(m_mover->m_speed, 4.0f, 1e-5f) << "full speed after the ramp's seconds";
  RunFrames(50);
  EXPECT_NEAR(m_mover->m_speed, 4.0f, 1e-5f);
  // Moved about the ramp's average over 2 s (4 m), then 4 m/s for 1 s.
  EXPECT_NEAR(m_mover->GetTransform().GetPosition().z, 8.0f, 0.2f);
}

TEST_F(SplineMovingObjectTest, WithoutALevelSessionItRampsUpAtOnce) {
  MakePlatform();
  // 51 frames are 1.02 s, giving 1.02 / 2 * 4 = 2.04 m/s, or 2.0 if the first frame only starts
  // the ramp. The tolerance covers both.
  RunFrames(51);
  EXPECT_TRUE(m_mover->IsEnabled());
  EXPECT_NEAR(m_mover->m_speed, 2.0f, 0.1f);
}

}  // namespace
