/*
 * Drops a crate off a rope in two ways, by a ball that strikes it and by a ball that flies through
 * a trigger, and checks when the cut happens. The fixture hangs the crate from a held anchor by a
 * spring joint, points the rope component at both and leaves a ball at rest. A test adds its own
 * cutter to the crate or to a blade, lets the scene settle, throws the ball and then reads the
 * rope's state.
 */
#include "game/RopeCutter.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/rope/RopeController.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::RopeCutter;
using helperkit::RopeController;
using helperkit::RopeControllerState;

/// A 20 kg crate hanging 3 m below a kinematic anchor at 6 m, and a 5 kg ball 2 m in front of it.
class RopeCutterTest : public pftest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* anchor = MakeSphere("Anchor", Vector3(0, 6, 0), 0.1f, 1.0f);
    anchor->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    m_load = MakeBox("Crate", Vector3(0, 3, 0), Vector3(1, 1, 1), 20.0f);
    auto* joint = anchor->AddComponent<engine::SpringJoint>();
    joint->SetConnectedBody(m_load->GetComponent<engine::Rigidbody>());
    joint->SetAutoConfigureConnectedAnchor(false);
    m_rope = GameObject::Create("Rope")->AddComponent<RopeController>();
    m_rope->whatTheRopeIsConnectedTo = &anchor->GetTransform();
    m_rope->whatIsHangingFromTheRope = &m_load->GetTransform();
    // The length matches the drop from the anchor at y = 6 to the crate at y = 3, and the mass
    // below repeats the crate's 20 kg, so moving or reweighting the crate means changing these
    // too.
    m_rope->m_ropeLength = 3.0f;
    m_rope->m_loadMass = 20.0f;
    m_ball = MakeSphere("Ball", Vector3(0, 3, -2), 0.3f, 5.0f);
    // Without gravity the ball waits at the crate's height while the scene settles, then flies
    // level once thrown.
    m_ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    MakeGround();
  }

  void Throw(float speed) { m_ball->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, speed)); }

  GameObject* m_load = nullptr;
  GameObject* m_ball = nullptr;
  RopeController* m_rope = nullptr;
};

struct BlowCase {
  float ballSpeed;  // m/s, straight at the crate
  bool cuts;
};

class RopeCutterBlowTest : public RopeCutterTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(RopeCutterBlowTest, OnlyABlowAtTheCuttingSpeedCutsTheLoadDown) {
  auto* cutter = m_load->AddComponent<RopeCutter>();
  cutter->m_rope = m_rope;
  // The threshold lies between the two thrown speeds, 1.5 and 8 m/s.
  cutter->m_minImpactSpeed = 4.0f;
  RunFrames(10);
  Throw(GetParam().ballSpeed);
  // Even the slow ball could cover 3 m in this time, more than the 2 m between the centres, so an
  // uncut rope is not just a ball that fell short.
  RunFrames(100);  // 2 s: the blow, then a cut crate has fallen to the ground
  EXPECT_EQ(cutter->HasCut(), GetParam().cuts);
  EXPECT_EQ(m_rope->State == RopeControllerState::Cut, GetParam().cuts);
  const float y = m_load->GetTransform().GetPosition().y;
  if (GetParam().cuts) {
    EXPECT_LT(y, 0.8f) << "fell to the ground";
  } else {
    EXPECT_GT(y, 2.5f) << "still hanging, only swung";
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RopeCutterBlowTest,
                         ::testing::Values(BlowCase{1.5f, false}, BlowCase{8.0f, true}));

TEST_F(RopeCutterTest, ATriggerCutsWhenAnythingPassesAndAResetRopeCanBeCutAgain) {
  GameObject* blade = MakeBox("Blade", Vector3(0, 3, -1), Vector3(2, 2, 0.2));
  blade->GetComponent<engine::Collider>()->SetIsTrigger(true);
  auto* cutter = blade->AddComponent<RopeCutter>();
  cutter->m_rope = m_rope;
  RunFrames(10);
  EXPECT_FALSE(cutter->HasCut()) << "nothing in the trigger yet";
  Throw(2.0f);
  RunFrames(50);
  EXPECT_TRUE(cutter->HasCut());
  EXPECT_EQ(m_rope->State, RopeControllerState::Cut);

  // The ball is put out of the way first, or its bounce off the crate would pass the blade again.
  m_ball->GetTransform().SetPosition(Vector3(0, 3, -4));
  m_ball->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 0));
  m_rope->ResetToStart();
  RunFrames(5);
  // Seeing the state leave Cut gives the last check its meaning: a Cut read there must come from
  // the second throw.
  EXPECT_EQ(m_rope->State, RopeControllerState::Resetting);
  m_ball->GetTransform().SetPosition(Vector3(0, 3, -2));
  Throw(2.0f);
  RunFrames(50);
  EXPECT_EQ(m_rope->State, RopeControllerState::Cut) << "the tied-on rope is cut again";
}

}  // namespace
