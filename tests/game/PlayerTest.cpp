/*
 * Checks how a Player gathers the bodies below its rig, picks its anchor, decides whether it is in
 * the air, and judges from the average speed of its bodies whether it moves. The base fixture
 * builds a character out of spheres and returns its Player, which the tests then read or change,
 * running frames where physics or a destruction has to take effect. The level query and the moving
 * epsilon are static on Player and outlast a character, so TearDown resets both.
 */
#include "game/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"
#include "game/BodyPart.h"
#include "game/GroundChecker.h"
#include "helper_kit/RagdollComponent.h"
#include "tests/support/PhysicsSceneTest.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using game::Player;

// Chooses the component the rig object carries. With None the spheres still hang below the rig,
// but the Player has nothing to search from and ends up with no bodies.
enum class PlayerTestRig { ActiveRagdoll, RagdollComponent, None };

/// A character "Hero": a Player at the root, a rig object "Rig" below it carrying the controller
/// (or the ragdoll switch), ball bodies under the rig (each with a BodyPart and a GroundChecker),
/// and a loose "Prop" body beside the rig that is not part of the ragdoll. Built inactive and
/// woken at the end, as content would be.
class PlayerTestBase : public pftest::PhysicsSceneTest {
 protected:
  void TearDown() override {
    // A query set by a test may capture that test's locals by reference, so it must not survive
    // into the next one. The same goes for an epsilon override, which would change the speed tests
    // that expect the default.
    Player::SetDriveVehicleLevelQuery({});
    Player::SetRagdollIsMovingEpsilon(std::nullopt);
    pftest::PhysicsSceneTest::TearDown();
  }

  // Builds one ball per entry of `bodies`, named Part0, Part1 and so on; the tests rely on
  // Rigidbodies() and BodyParts() keeping that order. Each call also replaces m_vehicleSeat and
  // m_holder, so those refer to the character made last.
  Player& MakeCharacter(PlayerTestRig rig, const std::vector<Vector3>& bodies) {
    GameObject* root = GameObject::Create("Hero");
    root->SetActive(false);
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->GetTransform().SetParent(&root->GetTransform());
    auto* player = root->AddComponent<Player>();
    // The controller is only added, and the Player has to find it by itself, while the ragdoll
    // switch is assigned to the Player's field by hand.
    if (rig == PlayerTestRig::ActiveRagdoll) {
      rigObject->AddComponent<engine::ActiveRagdoll>();
    } else if (rig == PlayerTestRig::RagdollComponent) {
      player->m_ragdollComponent = rigObject->AddComponent<helperkit::RagdollComponent>();
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      GameObject* part = MakeSphere("Part" + std::to_string(i), bodies[i], 0.1f, 1.0f);
      part->GetTransform().SetParent(&rigObject->GetTransform());
      part->AddComponent<game::GroundChecker>();
      part->AddComponent<game::BodyPart>();
    }
    GameObject* prop = MakeSphere("Prop", Vector3(5, 5, 5), 0.1f, 1.0f);
    prop->GetTransform().SetParent(&root->GetTransform());
    // The two anchors get no parent, so they stay outside the character: destroying the character
    // leaves them alone, and a test can destroy one without touching the Player.
    m_vehicleSeat = MakeSphere("Seat", Vector3(0, 3, 0), 0.1f, 1.0f)->GetComponent<Rigidbody>();
    m_holder = MakeSphere("Holder", Vector3(0, 4, 0), 0.1f, 1.0f)->GetComponent<Rigidbody>();
    player->m_connectVehicleAnchor = m_vehicleSeat;
    player->m_connectAnchor = m_holder;
    root->SetActive(true);
    return *player;
  }

  Rigidbody* m_vehicleSeat = nullptr;
  Rigidbody* m_holder = nullptr;
};

class PlayerTest : public PlayerTestBase {};

/// Bodies keep the velocities they are given: averages are exact.
class PlayerSpeedTest : public PlayerTestBase {
 protected:
  std::unique_ptr<engine::IPhysicsBackend> MakeBackend() override {
    return std::make_unique<engine::NullPhysicsBackend>();
  }
  // Makes one body per velocity, spaced one unit apart along x. The velocities are set after the
  // character has woken, because they are assigned through the Player's own list of bodies.
  Player& MakeMovingCharacter(const std::vector<Vector3>& velocities) {
    std::vector<Vector3> places;
    for (size_t i = 0; i < velocities.size(); ++i) {
      places.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
    }
    Player& player = MakeCharacter(PlayerTestRig::RagdollComponent, places);
    for (size_t i = 0; i < velocities.size(); ++i) {
      player.Rigidbodies()[i]->SetVelocity(velocities[i]);
    }
    return player;
  }
};

TEST_F(PlayerTest, FindsTheBodiesBelowItsControllerOrItsRagdollSwitchAndTheirBodyParts) {
  struct Case {
    const char* name;
    PlayerTestRig rig;
    size_t bodies;
  };
  for (const Case& c : {Case{"active ragdoll", PlayerTestRig::ActiveRagdoll, 3},
                        Case{"ragdoll switch", PlayerTestRig::RagdollComponent, 3},
                        Case{"neither", PlayerTestRig::None, 0}}) {
    SCOPED_TRACE(c.name);
    Player& player = MakeCharacter(c.rig, {Vector3(0, 1, 0), Vector3(0, 2, 0), Vector3(0, 3, 0)});
    EXPECT_EQ(player.m_activeRagdoll.Get() != nullptr, c.rig == PlayerTestRig::ActiveRagdoll);
    // Asserted rather than expected, since the loop below indexes both lists up to this count.
    ASSERT_EQ(player.Rigidbodies().size(), c.bodies)
        << "the prop beside the rig is not a body of the ragdoll";
    ASSERT_EQ(player.BodyParts().size(), c.bodies);
    for (size_t i = 0; i < c.bodies; ++i) {
      EXPECT_EQ(player.Rigidbodies()[i]->GetGameObject().GetName(), "Part" + std::to_string(i));
      ASSERT_NE(player.BodyParts()[i].Get(), nullptr);
      EXPECT_EQ(&player.BodyParts()[i]->GetGameObject(), &player.Rigidbodies()[i]->GetGameObject());
    }
    // The character is removed before the next case builds its own; the frame lets the destruction
    // take effect.
    engine::Destroy(&player.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(PlayerTest, TheAnchorFollowsWhetherTheRunningLevelIsDrivenByAVehicle) {
  Player& player = MakeCharacter(PlayerTestRig::ActiveRagdoll, {Vector3(0, 1, 0)});
  EXPECT_FALSE(Player::IsDriveVehicleLevel());
  EXPECT_EQ(player.Anchor(), m_holder) << "no level session: an ordinary level";
  bool vehicleLevel = true;
  // The lambda reads the local by reference, so flipping the variable below changes the answer
  // without setting a new query. This shows that Anchor() asks again on each call.
  Player::SetDriveVehicleLevelQuery([&vehicleLevel] { return vehicleLevel; });
  EXPECT_EQ(player.Anchor(), m_vehicleSeat);
  vehicleLevel = false;
  EXPECT_EQ(player.Anchor(), m_holder);
  // The Player still refers to the holder after this, yet Anchor() must give null and not a
  // pointer to a destroyed body.
  engine::Destroy(&m_holder->GetGameObject());
  RunFrames(1);
  EXPECT_EQ(player.Anchor(), nullptr);
}

TEST_F(PlayerTest, ItIsInTheAirUntilAnyOneBodyPartTouchesTheGround) {
  MakeGround();
  // The first ball hangs lower, so it lands while the other is still falling.
  Player& player = MakeCharacter(PlayerTestRig::RagdollComponent, {Vector3(0, 0.5f, 0), Vector3(1, 1.5f, 0)});
  RunFrames(2);
  EXPECT_TRUE(player.IsInAir());
  int frames = 0;
  // The frame limit turns a body that never lands into a failed assertion instead of an endless
  // loop. The loop stops at the first frame with contact, while the second ball, which started one
  // unit higher, is still falling.
  while (player.IsInAir() && frames < 100) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_FALSE(player.IsInAir());
  const auto lower = player.BodyParts()[0]->GetGroundChecker();
  const auto upper = player.BodyParts()[1]->GetGroundChecker();
  EXPECT_TRUE(lower->IsGrounded());
  EXPECT_FALSE(upper->IsGrounded()) << "one body part on the ground is enough";
}

TEST_F(PlayerTest, ABodyPartWithoutGroundCheckingKeepsItOutOfTheAir) {
  Player& player = MakeCharacter(PlayerTestRig::RagdollComponent, {Vector3(0, 5, 0), Vector3(1, 5, 0)});
  EXPECT_TRUE(player.IsInAir());
  // No ground exists in this test, so the change from true to false comes from this switch alone:
  // a part that does not check for ground counts as not being in the air.
  player.BodyParts()[1]->GetGroundChecker()->m_useGroundChecker = false;
  EXPECT_FALSE(player.IsInAir());
}

TEST_F(PlayerSpeedTest, TheSpeedAverageCountsOnlyBodiesThatStillExist) {
  Player& player = MakeMovingCharacter({Vector3(3, 4, 0), Vector3(0, 0, -1), Vector3::Zero()});
  // The lengths are averaged, not the vectors: (5 + 1 + 0) / 3 = 2. Averaging the vectors first
  // would give about 1.7.
  EXPECT_FLOAT_EQ(player.GetRagdollVelocityAverage(), 2.0f);
  engine::Destroy(&player.Rigidbodies()[2]->GetGameObject());
  RunFrames(1);
  // The body at rest is gone, so the result is (5 + 1) / 2 = 3; still counting it would leave the
  // average at 2.
  EXPECT_FLOAT_EQ(player.GetRagdollVelocityAverage(), 3.0f) << "the gone body is neither summed nor counted";
  engine::Destroy(&player.Rigidbodies()[0]->GetGameObject());
  engine::Destroy(&player.Rigidbodies()[1]->GetGameObject());
  RunFrames(1);
  EXPECT_TRUE(std::isnan(player.GetRagdollVelocityAverage()));
  // Even an average of 0 would be above -1, so only the NaN of an empty ragdoll, which compares
  // false with everything, can give the answer below.
  Player::SetRagdollIsMovingEpsilon(-1.0f);
  EXPECT_FALSE(player.IsRagdollMoving()) << "no bodies: not moving, whatever the epsilon";
}

TEST_F(PlayerSpeedTest, ItIsMovingOnlyWhileTheAverageSpeedIsAboveTheEpsilon) {
  struct Case {
    const char* name;
    std::vector<Vector3> velocities;
    bool moving;
  };
  // The averages are 0, 0.4, 0.5 and 2.1 / 4 = 0.525. The third equals the epsilon and must not
  // count as moving, and the last shows that one fast body can lift three resting ones over it.
  const std::vector<Case> cases = {
      {"at rest", {Vector3::Zero(), Vector3::Zero()}, false},
      {"slow", {Vector3(0.4f, 0, 0), Vector3(0, 0.4f, 0)}, false},
      {"exactly the epsilon", {Vector3(0.5f, 0, 0), Vector3(0, 0, 0.5f)}, false},
      {"one body sliding fast",
       {Vector3::Zero(), Vector3::Zero(), Vector3::Zero(), Vector3(2.1f, 0, 0)},
       true},
  };
  Player::SetRagdollIsMovingEpsilon(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& player = MakeMovingCharacter(c.velocities);
    EXPECT_EQ(player.IsRagdollMoving(), c.moving);
    engine::Destroy(&player.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(PlayerSpeedTest, TheEpsilonIsTheTuningRecordsUnlessAToolSetsItsOwn) {
  // A speed of 0.7 lies between the default of 1.0 and the override of 0.5, so the answer shows
  // which epsilon is in force.
  Player& player = MakeMovingCharacter({Vector3(0.7f, 0, 0)});
  EXPECT_EQ(Player::RagdollIsMovingEpsilon(), 1.0f) << "the record's default without an application";
  EXPECT_FALSE(player.IsRagdollMoving());
  Player::SetRagdollIsMovingEpsilon(0.5f);
  EXPECT_TRUE(player.IsRagdollMoving());
  // An empty optional removes the override and brings the record's value back.
  Player::SetRagdollIsMovingEpsilon(std::nullopt);
  EXPECT_FALSE(player.IsRagdollMoving());
}

}  // namespace
