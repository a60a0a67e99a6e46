/*
 * Runs a RopeController inside the physics scene and checks it through its neighbours: the load's
 * mass and position, the spring joint's settings and the line renderer. The fixture wires anchor,
 * joint, load and rope together, then each test advances simulated frames and reads the results.
 * Fifty frames make one second, so a frame is 0.02 s, and the waits in the tests are counted in
 * that unit.
 */
#include "helper_kit/rope/RopeController.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using helperkit::RopeController;
using helperkit::RopeControllerState;

/// A kinematic anchor 10 m up with a spring joint, a ball hanging 3 m below it, and the rope.
class RopeControllerTest : public pftest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* anchor = MakeSphere("Anchor", Vector3(0, 10, 0), 0.1f, 1.0f);
    anchor->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    m_load = MakeSphere("Load", Vector3(0, 7, 0), 0.3f, 1.0f);
    m_joint = anchor->AddComponent<engine::SpringJoint>();
    m_joint->SetConnectedBody(m_load->GetComponent<engine::Rigidbody>());
    m_joint->SetAutoConfigureConnectedAnchor(false);
    GameObject* rope = GameObject::Create("Rope");
    m_line = rope->AddComponent<engine::LineRenderer>();
    m_rope = rope->AddComponent<RopeController>();
    m_rope->whatTheRopeIsConnectedTo = &anchor->GetTransform();
    m_rope->whatIsHangingFromTheRope = &m_load->GetTransform();
    // Equals the starting gap between anchor and load, 10 - 7 = 3, so the load can hang where it
    // was placed.
    m_rope->m_ropeLength = 3.0f;
    m_rope->m_loadMass = 20.0f;
  }

  GameObject* m_load = nullptr;
  engine::SpringJoint* m_joint = nullptr;
  engine::LineRenderer* m_line = nullptr;
  RopeController* m_rope = nullptr;
};

TEST_F(RopeControllerTest, TheSpringFollowsTheLoadAndTheWinchStaysWithinItsLimits) {
  RunFrames(1);
  EXPECT_FLOAT_EQ(m_load->GetComponent<engine::Rigidbody>()->GetMass(), 20.0f);
  // Rope length times two constants gives about 29.2, so the spring expected below is (20 + 29.2)
  // * 9.81 / 0.01, roughly 48282. A change to the length or load mass in SetUp moves this value.
  const float ropeMass = 3.0f * 0.001256637f * 7750.0f;
  EXPECT_NEAR(m_joint->GetSpring(), (20.0f + ropeMass) * 9.81f / 0.01f, 0.5f);
  EXPECT_NEAR(m_joint->GetDamper(), 0.8f * m_joint->GetSpring(), 0.5f);
  EXPECT_FLOAT_EQ(m_joint->GetMaxDistance(), 3.0f);
  EXPECT_EQ(m_rope->RopeSections.size(), 11u);
  EXPECT_EQ(m_rope->RopeSections.front(), Vector3(0, 10, 0));
  EXPECT_EQ(m_line->GetPositionCount(), 11);

  const int tuned = m_rope->SpringUpdates();
  // Longer than the winch allows: the controller writes the limit of 20 back into its own field
  // and into the joint. Three frames run so that a retune on every frame would show in the
  // counter.
  m_rope->m_ropeLength = 30.0f;
  RunFrames(3);
  EXPECT_FLOAT_EQ(m_rope->m_ropeLength, 20.0f);
  EXPECT_FLOAT_EQ(m_joint->GetMaxDistance(), 20.0f);
  EXPECT_EQ(m_rope->SpringUpdates(), tuned + 1) << "tuned once for the one change";
  RunFrames(50);
  EXPECT_GT(m_load->GetTransform().GetPosition().y, 10.0f - 20.5f) << "hangs at most its length below";
}

TEST_F(RopeControllerTest, ACutLoadFallsFreelyAndAResetTiesItOnAgain) {
  RunFrames(50);
  EXPECT_NEAR(m_load->GetTransform().GetPosition().y, 7.0f, 0.1f) << "held on its rope";
  m_rope->CutRope();
  EXPECT_EQ(m_rope->State, RopeControllerState::Cut);
  EXPECT_EQ(m_joint->GetConnectedBody(), nullptr);
  EXPECT_FALSE(m_line->IsEnabled());
  RunFrames(50);  // 1 s of free fall: 4.9 m
  EXPECT_NEAR(m_load->GetTransform().GetPosition().y, 7.0f - 4.9f, 0.3f);

  m_rope->ResetToStart();
  EXPECT_EQ(m_rope->State, RopeControllerState::Resetting);
  EXPECT_EQ(m_load->GetTransform().GetPosition(), Vector3(0, 7, 0));
  // Two frames are 0.04 s, still short of the 0.05 s delay; the two after them reach 0.08 s, past
  // it. A different frame step would need other counts here.
  RunFrames(2);
  EXPECT_EQ(m_joint->GetConnectedBody(), nullptr) << "not before 0.05 s";
  RunFrames(2);
  EXPECT_EQ(m_joint->GetConnectedBody(), m_load->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(m_line->IsEnabled());
  EXPECT_EQ(m_rope->State, RopeControllerState::Resetting) << "the reconnection leaves the state";
  RunFrames(50);
  EXPECT_NEAR(m_load->GetTransform().GetPosition().y, 7.0f, 0.15f) << "hanging again";
}

}  // namespace
