/*
 * Tests how characters move and how enemies die, in a physics scene stepped frame by frame. The
 * enemy input is given player positions by hand through Step and turns the path it finds into a
 * direction. The walker tests set an input or a knock-back and read the resulting speed and
 * heading from the body. The death tests let bodies of different owners fall onto an enemy's
 * ragdoll and check which of them kill it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"
#include "game/Player.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterTransform.h"
#include "game/characters/Enemy.h"
#include "game/characters/EnemyBodyPart.h"
#include "game/characters/EnemyInput.h"
#include "tests/game/characters/NavRoomTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// An input the test sets by hand.
class WalkingTestInput : public game::ICharacterInput {
  PF_COMPONENT(WalkingTestInput, game::ICharacterInput)

 public:
  engine::Vector2 value;
  // The value holds until the test changes it, so one assignment steers the walker through as many
  // frames as are run.
  engine::Vector2 GetInputVector() const override { return value; }
};

PF_DEFINE_COMPONENT(WalkingTestInput) {}

class WalkingCharacterTest : public pftest::NavRoomTest {
 protected:
  // A 1 m sphere walker without gravity (nothing but the movement acts on it).
  GameObject* MakeWalker(Vector3 position) {
    // A sphere of 0.5 m radius placed at y = 1, as the tests do, stays clear of the floor, so
    // floor friction cannot slow it. The fixture's pointers follow the newest walker, so a test
    // that makes two loses hold of the first one's input and movement.
    GameObject* walker = MakeSphere("Walker", position, 0.5f, 60.0f);
    auto* body = walker->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Physics contacts cannot turn the body, so a change of heading does not come from a bump.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    walker->AddComponent<game::CharacterTransform>();
    m_input = walker->AddComponent<WalkingTestInput>();
    m_movement = walker->AddComponent<game::CharacterMovement>();
    m_movement->m_footstepSoundId.clear();
    return walker;
  }
  static float HorizontalSpeed(const GameObject& o) {
    const Vector3 v = o.GetComponent<engine::Rigidbody>()->GetVelocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  }

  WalkingTestInput* m_input = nullptr;
  game::CharacterMovement* m_movement = nullptr;
};

TEST_F(WalkingCharacterTest, AnEnemyWithoutACompletePathKeepsItsLastDirection) {
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->GetTransform().SetPosition(Vector3(-5, 0, -5));
  auto* input = enemy->AddComponent<game::EnemyInput>();
  RunFrames(1);
  // The first Step with the player in range only switches the state. The second one looks for the
  // path, so a direction can be read after that.
  input->Step(Vector3(-5, 0, 4));
  ASSERT_EQ(input->GetState(), game::EnemyMovementState::MovingToPlayer);
  input->Step(Vector3(-5, 0, 4));
  ASSERT_NE(input->GetPath(), nullptr);
  // The player is straight across the wall along z, so a large x can only come from following the
  // path and not from heading for the player.
  const Vector3 walking = input->GetInput();
  // Round the wall: first towards the door, east.
  EXPECT_GT(walking.x, 1.0f);
  // The player stands on the island now: no complete path, the direction stays.
  input->Step(Vector3(30, 0, 0));
  EXPECT_EQ(input->GetPath(), nullptr);
  // Exact equality is meant here: the old direction is kept as it was, not worked out again.
  EXPECT_EQ(input->GetInput(), walking);
  input->Step(Vector3(30, 0, 1));
  EXPECT_EQ(input->GetInput(), walking);
  // Back in the room, a path again.
  input->Step(Vector3(-5, 0, -8));
  ASSERT_NE(input->GetPath(), nullptr);
  // The player is now 3 m away on the same side of the wall, so the way there is straight along
  // -z.
  EXPECT_LT(input->GetInput().z, -1.0f);
}

TEST_F(WalkingCharacterTest, AnEnemyStandsUntilThePlayerComesWithinRange) {
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->GetTransform().SetPosition(Vector3(-5, 0, -5));
  auto* input = enemy->AddComponent<game::EnemyInput>();
  // The enemy stands at z = -5, so a player at z = 0 is 5 m off and out of range, and one at z =
  // -1.5 is 3.5 m off and within it.
  input->m_rangeStartMoving = 4.0f;
  RunFrames(1);
  input->Step(Vector3(-5, 0, 0));
  EXPECT_EQ(input->GetState(), game::EnemyMovementState::Idle);
  EXPECT_EQ(input->GetInputVector(), engine::Vector2());
  input->Step(Vector3(-5, 0, -1.5f));
  EXPECT_EQ(input->GetState(), game::EnemyMovementState::MovingToPlayer);
  input->Step(Vector3(-5, 0, -1.5f));
  EXPECT_NEAR(input->GetInputVector().Magnitude(), 1.0f, 1e-4f);
  // The input vector has length 1 and its y stands for world z, so nearly all of it points at the
  // player.
  EXPECT_GT(input->GetInputVector().y, 0.99f);
}

TEST_F(WalkingCharacterTest, AWalkerStandingStillKeepsItsHeading) {
  GameObject* walker = MakeWalker(Vector3(0, 1, -5));
  // An input along x gives a yaw of 90 degrees. The same yaw is expected after the stop, when
  // there is no direction left to turn towards.
  m_input->value = engine::Vector2(1, 0);
  RunFrames(50);
  EXPECT_GT(HorizontalSpeed(*walker), 5.0f);
  EXPECT_NEAR(walker->GetTransform().GetRotation().EulerAngles().y, 90.0f, 2.0f);
  m_input->value = engine::Vector2();
  RunFrames(100);
  EXPECT_LT(HorizontalSpeed(*walker), 0.1f);
  EXPECT_NEAR(walker->GetTransform().GetRotation().EulerAngles().y, 90.0f, 2.0f);
}

TEST_F(WalkingCharacterTest, AKnockBackExceedsTheTopSpeedUntilItsTimeHasPassed) {
  GameObject* walker = MakeWalker(Vector3(0, 1, -5));
  m_movement->m_maxSpeed = 2.0f;
  // With no drag the speed can fall only through the limit, so the last check shows the limit
  // coming back into force.
  m_movement->m_drag = 0.0f;
  RunFrames(1);
  // 60 kg at 20 m/s.
  m_movement->AddKnockBackForce(Vector3(1200, 0, 0), 0.3f);
  // The 1200 push on 60 kg gives 20 m/s, ten times the top speed. At 0.02 s a step, five frames
  // are 0.1 s, within the 0.3 s of the knock-back, and twelve more make 0.34 s, just past it.
  RunFrames(5);
  EXPECT_TRUE(m_movement->IsKnockedBack());
  EXPECT_GT(HorizontalSpeed(*walker), 19.0f);
  RunFrames(12);
  EXPECT_FALSE(m_movement->IsKnockedBack());
  EXPECT_LE(HorizontalSpeed(*walker), 2.0f + 1e-3f);
}

TEST_F(WalkingCharacterTest, AWalkerIsHeldToItsTopSpeed) {
  // Without drag the input alone would add a metre per second every step.
  GameObject* walker = MakeWalker(Vector3(8, 1, -5));
  // The factor halves the top speed to 6 x 0.5 = 3 m/s.
  m_movement->m_maxSpeed = 6.0f;
  m_movement->m_speedFactor = 0.5f;
  m_movement->m_drag = 0.0f;
  m_input->value = engine::Vector2(-1, 0);
  RunFrames(100);
  // Clamped before each step; the step then adds one step's acceleration.
  EXPECT_GT(HorizontalSpeed(*walker), 3.0f);
  // One step adds 50 x 0.5 x 0.02 = 0.5 m/s on top of the 3 m/s limit, so up to 3.5 m/s can be
  // read after a step.
  EXPECT_LE(HorizontalSpeed(*walker), 3.0f + 50.0f * 0.5f * 0.02f + 1e-3f);
}

/// An enemy "Target" whose ragdoll is a kinematic box with a loose limb resting on it, both on
/// "EnemyRagdoll", and a ball that falls onto the box from the kind of owner each case names.
class EnemyDeathTest : public pftest::PhysicsSceneTest {
 protected:
  game::Enemy& MakeTarget(Vector3 at) {
    GameObject* root = GameObject::Create("Target");
    // The root stays inactive until the rig, the body and the limb are in place, so the enemy
    // becomes active with its whole ragdoll below it.
    root->SetActive(false);
    auto* enemy = root->AddComponent<game::Enemy>();
    GameObject* rig = GameObject::Create("Rig");
    rig->GetTransform().SetParent(&root->GetTransform());
    rig->AddComponent<engine::ActiveRagdoll>()->m_pinWeight = 0.0f;
    GameObject* body = MakeBox("Body", at, Vector3(1, 1, 1), 10.0f);
    // The scene has no ground, so a body that could fall would drop away before the ball came down
    // on it.
    body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    body->SetLayer(Layer("EnemyRagdoll"));
    body->GetTransform().SetParent(&rig->GetTransform());
    body->AddComponent<game::EnemyBodyPart>();
    // The limb's lowest point is 0.75 - 0.3 = 0.45 m above the box's centre and the box's top is
    // at 0.5 m, so the two touch from the start.
    GameObject* limb = MakeSphere("Limb", at + Vector3(0, 0.75f, 0), 0.3f, 1.0f);
    limb->SetLayer(Layer("EnemyRagdoll"));
    limb->GetTransform().SetParent(&rig->GetTransform());
    limb->AddComponent<game::EnemyBodyPart>();
    root->SetActive(true);
    return *enemy;
  }
};

TEST_F(EnemyDeathTest, OnlyALimpRagdollKillsAnEnemy) {
  enum class Owner { OwnLimb, LivingEnemy, DeadEnemy, StandingPlayer, PushedPlayer };
  struct Case {
    const char* what;
    Owner owner;
    bool dies;
  };
  const Case cases[] = {
      {"its own limb", Owner::OwnLimb, false},          {"a living enemy", Owner::LivingEnemy, false},
      {"a dead enemy", Owner::DeadEnemy, true},         {"the standing player", Owner::StandingPlayer, false},
      {"the pushed player", Owner::PushedPlayer, true},
  };
  std::vector<game::Enemy*> targets;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The cases share one scene and run at the same time. Spacing of 10 m keeps a ball or limb of
    // one case away from the next target.
    const Vector3 at(10.0f * static_cast<float>(i), 0, 0);
    targets.push_back(&MakeTarget(at));
    if (c.owner != Owner::OwnLimb) {
      GameObject* owner = GameObject::Create("Owner");
      owner->SetActive(false);
      GameObject* ball = MakeSphere("Ball", at + Vector3(0.3f, 2, 0), 0.2f, 2.0f);
      ball->GetTransform().SetParent(&owner->GetTransform());
      const bool player = c.owner == Owner::StandingPlayer || c.owner == Owner::PushedPlayer;
      ball->SetLayer(Layer(player ? "PlayerRagdoll" : "EnemyRagdoll"));
      engine::ActiveRagdoll* controller = owner->AddComponent<engine::ActiveRagdoll>();
      // The pin weight is 0 for living and dead owners alike, so the outcome has to depend on
      // whether the ragdoll was killed.
      controller->m_pinWeight = 0.0f;
      if (player) {
        // The player is handed its ragdoll while the owner is still inactive, so the link exists
        // before the player becomes active.
        owner->AddComponent<game::Player>()->m_activeRagdoll = controller;
      } else {
        owner->AddComponent<game::Enemy>();
      }
      owner->SetActive(true);
      // Both kinds of death come after the owner is activated. The enemy goes through its own Die,
      // while for the player only the ragdoll is killed.
      if (c.owner == Owner::DeadEnemy) {
        owner->GetComponent<game::Enemy>()->Die();
      }
      if (c.owner == Owner::PushedPlayer) {
        controller->Kill();
      }
    }
  }
  // The ball has about 1.3 m to fall to the box's top, roughly half a second, and 60 frames of
  // 0.02 s give it 1.2 s.
  RunFrames(60);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(!targets[i]->IsAlive(), cases[i].dies);
  }
}

TEST_F(EnemyDeathTest, AnEnemyHitTwiceDiesOnce) {
  game::Enemy& target = MakeTarget(Vector3());
  int deaths = 0;
  // The event belongs to the class and not to one enemy, so the count is right only because this
  // test has a single enemy.
  game::Enemy::OnEnemyDied().Add(&target, [&](const game::Enemy&) { ++deaths; });
  RunFrames(1);
  target.Die();
  EXPECT_FALSE(target.IsAlive());
  // Die takes the ragdoll down with the enemy, which is what makes a dead enemy's body deadly in
  // the test above.
  EXPECT_FALSE(target.GetActiveRagdoll()->IsAlive());
  // The second call finds the enemy already dead and raises no further event, so listeners hear of
  // a death once.
  target.Die();
  EXPECT_EQ(deaths, 1);
}

}  // namespace
