/*
 * Hangs a kinematic box in the air and drops a ball on it, to check that the first hit makes the
 * body dynamic and sets its gravity as m_enableGravity says.
 */
#include "game/DisableKinematic.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "tests/support/PhysicsSceneTest.h"

namespace {

using engine::Vector3;

class DisableKinematicTest : public pftest::PhysicsSceneTest {};

TEST_F(DisableKinematicTest, AHangingBodyIsReleasedByTheFirstHit) {
  for (bool enableGravity : {true, false}) {
    SCOPED_TRACE(enableGravity ? "gravity on" : "gravity off");
    // The first lamp stays in the scene, so the second hangs 10 m away from it.
    const float x = enableGravity ? 0.0f : 10.0f;
    engine::GameObject* lamp = MakeBox("Lamp", Vector3(x, 3, 0), Vector3(1, 0.2f, 1), 2.0f);
    auto* body = lamp->GetComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    lamp->AddComponent<game::DisableKinematic>()->m_enableGravity = enableGravity;
    RunFrames(10);
    EXPECT_TRUE(body->GetIsKinematic()) << "it hangs still until something hits it";
    EXPECT_EQ(lamp->GetTransform().GetPosition(), Vector3(x, 3, 0));

    MakeSphere("Stone", Vector3(x, 3.6f, 0), 0.2f, 1.0f);
    int frames = 0;
    // The frame limit turns a missed hit into a failed check instead of an endless loop.
    while (body->GetIsKinematic() && frames < 50) {
      RunFrames(1);
      ++frames;
    }
    EXPECT_FALSE(body->GetIsKinematic());
    EXPECT_EQ(body->GetUseGravity(), enableGravity);
  }
}

}  // namespace
