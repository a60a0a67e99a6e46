#include "helper_kit/RagdollComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/PhysicsSceneTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using helperkit::RagdollComponent;

/// An animated figure over the ground: a root "Dummy" with an Animator and the ragdoll switch,
/// a kinematic torso (2 kg, turned a little) and leg (1 kg) held in the air, a hat on the torso
/// to detach (kinematic, collider off) and a prop to hide when the ragdoll starts.
class RagdollComponentTest : public pftest::PhysicsSceneTest {
 protected:
  void SetUp() override {
    pftest::PhysicsSceneTest::SetUp();
    MakeGround();
    m_root = GameObject::Create("Dummy");
    m_animator = m_root->AddComponent<engine::Animator>();
    m_torso = Part("Torso", Vector3(0, 1.6f, 0), Vector3(0.4f, 0.6f, 0.3f), 2.0f, m_root);
    m_torso->GetTransform().SetRotation(Quaternion::Euler(0, 20, 0));
    m_leg = Part("Leg", Vector3(0, 0.8f, 0), Vector3(0.2f, 0.8f, 0.2f), 1.0f, m_root);
    m_hat = Part("Hat", Vector3(0, 2.05f, 0), Vector3(0.2f, 0.1f, 0.2f), 0.2f, m_torso);
    m_hat->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    m_prop = GameObject::Create("Prop");
    m_prop->GetTransform().SetParent(&m_root->GetTransform());
    m_ragdoll = m_root->AddComponent<RagdollComponent>();
    m_ragdoll->m_detachOnRagdoll = {m_hat->GetComponent<Rigidbody>()};
    m_ragdoll->m_disableObjectsOnRagdoll = {m_prop};
    RunFrames(1);  // started: bodies and their start poses recorded
  }

  GameObject* Part(const char* name, Vector3 position, Vector3 size, float mass, GameObject* parent) {
    GameObject* part = MakeBox(name, position, size, mass);
    part->GetTransform().SetParent(&parent->GetTransform());
    part->GetComponent<Rigidbody>()->SetIsKinematic(true);
    return part;
  }
  Rigidbody& Body(GameObject* part) { return *part->GetComponent<Rigidbody>(); }
  /// The torso and the leg: kinematic, on `layer`.
  void ExpectFigure(bool kinematic, const char* layer) {
    for (GameObject* part : {m_torso, m_leg}) {
      SCOPED_TRACE(part->GetName());
      EXPECT_EQ(Body(part).GetIsKinematic(), kinematic);
      EXPECT_EQ(part->GetLayer(), Layer(layer));
    }
  }

  GameObject* m_root = nullptr;
  engine::Animator* m_animator = nullptr;
  GameObject* m_torso = nullptr;
  GameObject* m_leg = nullptr;
  GameObject* m_hat = nullptr;
  GameObject* m_prop = nullptr;
  RagdollComponent* m_ragdoll = nullptr;
};

TEST_F(RagdollComponentTest, StartsAtTheNextPhysicsStepWithThePushPlusItsExtra) {
  EXPECT_EQ(m_ragdoll->m_animator.Get(), m_animator) << "the animator below is found when it starts";
  ASSERT_EQ(m_ragdoll->Rigidbodies().size(), 3u);
  EXPECT_FALSE(m_ragdoll->IsRagdollActive());
  m_ragdoll->m_extraForce = Vector3(0, 0, 2);
  m_ragdoll->m_extraTorque = Vector3(0, 0.05f, 0);

  ASSERT_TRUE(m_ragdoll->StartRagdoll(Vector3(0, 0, 4), Vector3(0, 0.05f, 0)));
  EXPECT_TRUE(m_ragdoll->IsRagdollPending());
  // Detaching and hiding happen at once; the figure waits for the physics step.
  EXPECT_EQ(m_hat->GetTransform().GetParent(), nullptr);
  EXPECT_TRUE(m_hat->GetComponent<engine::BoxCollider>()->IsEnabled());
  EXPECT_FALSE(Body(m_hat).GetIsKinematic());
  EXPECT_FALSE(m_prop->IsActiveSelf());
  ExpectFigure(true, "Default");
  EXPECT_TRUE(m_animator->IsEnabled());

  RunFrames(1);
  EXPECT_FALSE(m_ragdoll->IsRagdollPending());
  EXPECT_TRUE(m_ragdoll->IsRagdollActive());
  ExpectFigure(false, "Ragdoll");
  EXPECT_FALSE(m_animator->IsEnabled());
  // Each body gets the whole impulse (4 + 2 N s along z) and torque impulse (0.1 N m s about y).
  EXPECT_NEAR(Body(m_torso).GetVelocity().z, 6.0f / 2.0f, 0.02f);
  EXPECT_NEAR(Body(m_leg).GetVelocity().z, 6.0f / 1.0f, 0.02f);
  const Vector3 spin = Body(m_torso).GetAngularVelocity();
  EXPECT_GT(spin.y, 0.5f);
  EXPECT_NEAR(spin.x, 0.0f, 0.05f);

  // Once active, another start is refused and pushes nothing.
  EXPECT_FALSE(m_ragdoll->StartRagdoll(Vector3(0, 0, 100), Vector3::Zero()));
  EXPECT_FALSE(m_ragdoll->IsRagdollPending());
  RunFrames(1);
  EXPECT_NEAR(Body(m_leg).GetVelocity().z, 6.0f, 0.05f);
}

TEST_F(RagdollComponentTest, AResetPutsTheBodiesBackOverThreePhysicsSteps) {
  const Vector3 torsoStart = m_torso->GetTransform().GetPosition();
  const Vector3 legStart = m_leg->GetTransform().GetPosition();
  const Quaternion torsoTurn = m_torso->GetTransform().GetRotation();
  ASSERT_TRUE(m_ragdoll->StartRagdoll(Vector3(1, 0, 0), Vector3(0, 0, 0.05f)));
  RunFrames(40);  // fallen over on the ground
  ASSERT_GT(Vector3::Distance(m_torso->GetTransform().GetPosition(), torsoStart), 0.3f);

  // Step 1 at once: kinematic, no collisions, still, turned back, not yet moved back.
  m_ragdoll->ResetRagdoll();
  EXPECT_TRUE(m_ragdoll->IsResetting());
  ExpectFigure(true, "NoCollision");
  EXPECT_EQ(Body(m_torso).GetVelocity(), Vector3::Zero());
  EXPECT_EQ(Body(m_torso).GetAngularVelocity(), Vector3::Zero());
  EXPECT_LT(Quaternion::Angle(m_torso->GetTransform().GetRotation(), torsoTurn), 0.01f);
  EXPECT_GT(Vector3::Distance(m_torso->GetTransform().GetPosition(), torsoStart), 0.3f);
  m_ragdoll->ResetRagdoll();  // ignored while one runs: the steps below keep their count

  RunFrames(1);  // step 2: back where they started
  EXPECT_TRUE(m_ragdoll->IsResetting());
  EXPECT_LT(Vector3::Distance(m_torso->GetTransform().GetPosition(), torsoStart), 1e-4f);
  EXPECT_LT(Vector3::Distance(m_leg->GetTransform().GetPosition(), legStart), 1e-4f);
  EXPECT_FALSE(m_animator->IsEnabled());

  RunFrames(1);  // step 3: the animation takes over again
  EXPECT_FALSE(m_ragdoll->IsResetting());
  EXPECT_TRUE(m_animator->IsEnabled());
  ExpectFigure(true, "NoCollision");
  EXPECT_FALSE(m_ragdoll->IsRagdollActive());
  RunFrames(5);
  EXPECT_LT(Vector3::Distance(m_torso->GetTransform().GetPosition(), torsoStart), 1e-4f)
      << "kinematic: it hangs";
}

TEST_F(RagdollComponentTest, AStartDuringAResetWaitsForTheFirstPhysicsStepAfterIt) {
  ASSERT_TRUE(m_ragdoll->StartRagdoll(Vector3::Zero(), Vector3::Zero()));
  RunFrames(5);
  m_ragdoll->ResetRagdoll();
  ASSERT_TRUE(m_ragdoll->StartRagdoll(Vector3(0, 0, 2), Vector3::Zero())) << "resetting is not active";
  RunFrames(2);  // the reset's two remaining steps
  EXPECT_FALSE(m_ragdoll->IsResetting());
  EXPECT_TRUE(m_ragdoll->IsRagdollPending());
  ExpectFigure(true, "NoCollision");
  RunFrames(1);
  EXPECT_FALSE(m_ragdoll->IsRagdollPending());
  ExpectFigure(false, "Ragdoll");
  EXPECT_NEAR(Body(m_torso).GetVelocity().z, 1.0f, 0.02f);
}

TEST_F(RagdollComponentTest, DeactivatingTheFigureMidResetLetsALaterResetRun) {
  ASSERT_TRUE(m_ragdoll->StartRagdoll(Vector3::Zero(), Vector3::Zero()));
  RunFrames(5);
  m_ragdoll->ResetRagdoll();
  m_root->SetActive(false);  // the routine stops with its object
  EXPECT_FALSE(m_ragdoll->IsResetting());
  m_root->SetActive(true);
  m_ragdoll->ResetRagdoll();
  EXPECT_TRUE(m_ragdoll->IsResetting());
  RunFrames(2);
  EXPECT_FALSE(m_ragdoll->IsResetting());
  EXPECT_TRUE(m_animator->IsEnabled());
}

TEST_F(RagdollComponentTest, WithoutBodiesItIsNeverActive) {
  auto* empty = GameObject::Create("Empty")->AddComponent<RagdollComponent>();
  RunFrames(1);
  EXPECT_TRUE(empty->Rigidbodies().empty());
  EXPECT_FALSE(empty->IsRagdollActive());
  EXPECT_EQ(empty->m_animator.Get(), nullptr);
  EXPECT_TRUE(empty->StartRagdoll(Vector3::Zero(), Vector3::Zero()));
  RunFrames(1);
  EXPECT_FALSE(empty->IsRagdollActive());
}

}  // namespace
