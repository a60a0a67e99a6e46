/*
 * Checks how rigid bodies behave in the simulation and how they stay in step with the transforms
 * of their objects. Tests build a small scene with the fixture's Make functions, advance it with
 * RunFrames at 0.02 s a frame, and read back positions, velocities or sleep state; expected values
 * come from simple mechanics. Tests that go through a table or a list of modes rebuild the world
 * for each entry. The last test starts without physics and adds the world later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// RunFrames has to be public here because the lambdas call it through a PhysicsBodyTest reference,
// which protected access does not allow from the class of a single test.
class PhysicsBodyTest : public pftest::PhysicsTest {
 public:
  using PhysicsTest::RunFrames;  // for table cases
};

TEST_F(PhysicsBodyTest, KinematicMovesPushOthersWithoutBeingPushed) {
  MakeGround();
  GameObject* pusher = MakeBox("Pusher", Vector3(-2, 0.5f, 0), Vector3::One(), 1.0f);
  auto* kinematic = pusher->GetComponent<Rigidbody>();
  kinematic->SetIsKinematic(true);
  GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
  // Lets the boxes settle on the ground before the push starts.
  RunFrames(10);
  // 2 m/s along +x: 4 cm per step.
  for (int i = 1; i <= 50; ++i) {
    // Each target is absolute, so rounding does not build up, and the 50th is x = 0.
    kinematic->MovePosition(Vector3(-2 + 0.04f * i, 0.5f, 0));
    RunFrames(1);
    // The move is complete at the end of each step.
    ASSERT_NEAR(pusher->GetTransform().GetPosition().x, -2 + 0.04f * i, 1e-4f);
  }
  EXPECT_NEAR(pusher->GetTransform().GetPosition().y, 0.5f, 1e-4f);
  // The pusher ends at x = 0 with its face at 0.5, so a crate 1 m wide has its centre near 1.0.
  EXPECT_GT(crate->GetTransform().GetPosition().x, 0.9f);
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->GetVelocity().x, 2.0f, 0.5f);
  // A heavy dynamic body thrown at the kinematic one does not move it.
  GameObject* ram = MakeBox("Ram", Vector3(-4, 0.5f, 0), Vector3::One(), 50.0f);
  // At 10 m/s the ram could cover 6 m in these 30 steps. The pusher's near face is at -0.5, so the
  // ram's centre has to stay around -1.
  ram->GetComponent<Rigidbody>()->SetVelocity(Vector3(10, 0, 0));
  RunFrames(30);
  EXPECT_NEAR(pusher->GetTransform().GetPosition().x, 0.0f, 1e-4f);
  EXPECT_LT(ram->GetTransform().GetPosition().x, -0.9f);
}

TEST_F(PhysicsBodyTest, KinematicBodiesFollowTheirTransform) {
  GameObject* mover = MakeBox("Mover", Vector3(0, 0, 0), Vector3::One(), 1.0f);
  mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
  RunFrames(1);
  mover->GetTransform().SetPosition(Vector3(3, 0, 0));
  RunFrames(1);
  EXPECT_NEAR(mover->GetTransform().GetPosition().x, 3.0f, 1e-6f);
  // The transform would read 3 even if physics had ignored the move; the query shows that the
  // collider went along.
  EXPECT_TRUE(engine::Physics::CheckSphere(Vector3(3, 0, 0), 0.1f));
}

TEST_F(PhysicsBodyTest, SleepingBodiesWakeOnTouchForceOrMove) {
  struct Case {
    const char* name;
    // Does the one thing that should wake the sleeping crate; the fixture is passed for rows that
    // need to add objects.
    std::function<void(GameObject*, PhysicsBodyTest&)> wake;
  };
  const Case cases[] = {
      {"force",
       [](GameObject* o, PhysicsBodyTest&) { o->GetComponent<Rigidbody>()->AddForce(Vector3(0, 0.1f, 0)); }},
      {"transform set",
       [](GameObject* o, PhysicsBodyTest&) { o->GetTransform().SetPosition(Vector3(0, 0.6f, 0)); }},
      {"velocity set",
       [](GameObject* o, PhysicsBodyTest&) { o->GetComponent<Rigidbody>()->SetVelocity(Vector3(1, 0, 0)); }},
      {"touched",
       [](GameObject*, PhysicsBodyTest& t) { t.MakeBox("Dropped", Vector3(0, 2, 0), Vector3::One(), 1.0f); }},
      {"woken", [](GameObject* o, PhysicsBodyTest&) { o->GetComponent<Rigidbody>()->WakeUp(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls SetUp once for the whole test, so each row makes its own fresh world
    // here. Object pointers from the previous row are not valid past this point, and the
    // framework's own TearDown ends the last world.
    TearDown();
    SetUp();
    MakeGround();
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
    auto* body = crate->GetComponent<Rigidbody>();
    // A new body starts awake, so the sleep seen later really comes from lying still.
    EXPECT_FALSE(body->IsSleeping());
    RunFrames(200);  // four seconds at rest
    ASSERT_TRUE(body->IsSleeping());
    Vector3 asleep = crate->GetTransform().GetPosition();
    RunFrames(5);
    // Compared exactly: a sleeping body must not drift at all.
    EXPECT_EQ(crate->GetTransform().GetPosition(), asleep);
    c.wake(crate, *this);
    bool woke = false;
    // The dropped box has 0.5 m to fall onto the crate, which takes about 0.32 s or 16 steps, so
    // 30 are enough. Stopping at the first waking matters because the crate may fall asleep again.
    for (int i = 0; i < 30 && !woke; ++i) {  // a dropped box needs a moment to arrive
      RunFrames(1);
      woke = !body->IsSleeping();
    }
    EXPECT_TRUE(woke);
  }
}

// A chain of capsules jointed head to tail, dropped onto the ground, falls asleep as a whole
// once it rests (its light links trembling a little at their joints do not keep it awake); an
// impulse on one end wakes every link through the joints, and the chain sleeps again after.
TEST_F(PhysicsBodyTest, AJointedChainAtRestSleepsAsOneAndAnImpulseWakesItAll) {
  MakeGround();
  std::vector<Rigidbody*> links;
  GameObject* previous = nullptr;
  for (int i = 0; i < 8; ++i) {
    // Neighbours differ in height, 0.5 and 0.7, and in mass, 4 and 0.6, so the chain lands
    // unevenly and has light links between heavy ones.
    GameObject* link = MakeCapsule("Link" + std::to_string(i), Vector3(0.5f * i, 0.5f + 0.2f * (i % 2), 0),
                                   0.1f, 0.5f, i % 2 == 0 ? 4.0f : 0.6f);
    // Direction 0 lays the capsule along x, the line on which the links are spaced.
    link->GetComponent<engine::CapsuleCollider>()->SetDirection(0);
    if (previous != nullptr) {
      auto* joint = link->AddComponent<engine::CharacterJoint>();
      // The anchor is in the link's own space: 0.25 back along x is half the capsule's length, the
      // end that faces the previous link. The first link has no predecessor, so eight links have
      // seven joints.
      joint->SetAnchor(Vector3(-0.25f, 0, 0));
      joint->SetConnectedBody(previous->GetComponent<Rigidbody>());
    }
    links.push_back(link->GetComponent<Rigidbody>());
    previous = link;
  }
  auto allAsleep = [&] {
    return std::ranges::all_of(links, [](const Rigidbody* b) { return b->IsSleeping(); });
  };
  int frames = 0;
  // Stops as soon as the chain sleeps and gives up after 500 frames of 0.02 s, which are 10 s.
  for (; frames < 500 && !allAsleep(); ++frames) {
    RunFrames(1);
  }
  ASSERT_TRUE(allAsleep()) << "still awake after 10 s";
  for (const Rigidbody* b : links) {
    EXPECT_EQ(b->GetVelocity(), Vector3()) << "a sleeping body reads no velocity";
  }
  // The last link weighs 0.6, so the impulse alone would give it 5 m/s. The joints pass part of
  // that on, hence the much lower bound of 0.5 below.
  links.back()->AddForce(Vector3(0, 3, 0), engine::ForceMode::Impulse);
  // A single step has to be enough for the wake to reach the far end of the chain.
  RunFrames(1);
  for (const Rigidbody* b : links) {
    EXPECT_FALSE(b->IsSleeping()) << b->GetName() << " woke with its joint partners";
  }
  EXPECT_GT(links.back()->GetVelocity().Magnitude(), 0.5f);
  RunFrames(500);
  EXPECT_TRUE(allAsleep()) << "asleep again once it rests";
}

// What a resting crate lies on, or what comes to it, wakes it: its floor taken away or moved,
// a kinematic body travelling into it, its joint to a falling body, or a sleeping crate above it
// let go of by the joint that held it.
TEST_F(PhysicsBodyTest, SleepingBodiesWakeWhenTheirSurroundingsChange) {
  struct Case {
    const char* name;
    // Changes the scene around the crate without acting on the crate itself. A change may run
    // frames of its own to prepare.
    std::function<void(GameObject* floor, GameObject* crate, PhysicsBodyTest&)> change;
    /// Frames to let it happen.
    int frames;
    /// Whether the crate is moved away from where it slept (a crate landing on it only wakes it).
    bool moves = true;
  };
  const Case cases[] = {
      {"floor destroyed", [](GameObject* floor, GameObject*, PhysicsBodyTest&) { engine::Destroy(floor); },
       2},
      {"floor moved away",
       [](GameObject* floor, GameObject*, PhysicsBodyTest&) {
         floor->GetTransform().SetPosition(Vector3(0, -0.5f, 30));
       },
       2},
      {"a kinematic mover",
       [](GameObject*, GameObject*, PhysicsBodyTest& t) {
         GameObject* pusher = t.MakeBox("Pusher", Vector3(-3, 0.5f, 0), Vector3::One(), 1.0f);
         pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
         t.RunFrames(1);
         // Sixty steps of 4 cm take the pusher from -3 to -0.6. Its front face ends at -0.1, where
         // the crate's near face was at -0.5, so the crate is pushed about 0.4 m.
         for (int i = 1; i <= 60; ++i) {
           pusher->GetComponent<Rigidbody>()->MovePosition(Vector3(-3 + 0.04f * i, 0.5f, 0));
           t.RunFrames(1);
         }
       },
       1},
      {"a jointed body set falling",
       [](GameObject*, GameObject* crate, PhysicsBodyTest& t) {
         GameObject* weight = t.MakeSphere("Weight", Vector3(0, 3, 0), 0.2f, 1.0f);
         // Without gravity the weight can hang still above the crate and fall asleep there.
         weight->GetComponent<Rigidbody>()->SetUseGravity(false);
         auto* joint = weight->AddComponent<engine::CharacterJoint>();
         joint->SetConnectedBody(crate->GetComponent<Rigidbody>());
         t.RunFrames(200);  // both asleep, the weight hanging in the air
         ASSERT_TRUE(weight->GetComponent<Rigidbody>()->IsSleeping());
         ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
         weight->GetComponent<Rigidbody>()->SetUseGravity(true);
         // Gravity alone would drop the weight towards the crate; the sideways impulse gives the 1
         // kg weight 8 m/s, so that it pulls on the joint at once.
         weight->GetComponent<Rigidbody>()->AddForce(Vector3(8, 0, 0), engine::ForceMode::Impulse);
       },
       2},
      {"a crate held above it let go",
       [](GameObject*, GameObject*, PhysicsBodyTest& t) {
         GameObject* hanging = t.MakeBox("Hanging", Vector3(0, 3, 0), Vector3::One(), 1.0f);
         auto* joint = hanging->AddComponent<engine::FixedJoint>();  // held to the world
         t.RunFrames(200);
         ASSERT_TRUE(hanging->GetComponent<Rigidbody>()->IsSleeping());
         // Only the joint goes, and the sleeping box it held must wake to fall. The 1.5 m down to
         // the crate take about 0.55 s or 28 steps, which the 40 frames of this row cover.
         engine::Destroy(joint);
       },
       40,  // it falls 1.5 m onto the crate
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameObject* floor = MakeGround();
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
    auto* body = crate->GetComponent<Rigidbody>();
    RunFrames(200);  // four seconds at rest
    ASSERT_TRUE(body->IsSleeping());
    // Taken before the change, because some changes already move the crate while they run.
    const Vector3 asleep = crate->GetTransform().GetPosition();
    c.change(floor, crate, *this);
    RunFrames(c.frames);
    EXPECT_FALSE(body->IsSleeping());
    // Ten further steps give movement time to show: in 0.2 s a free fall covers about 0.2 m, well
    // over the 0.05 m asked for.
    RunFrames(10);
    if (c.moves) {
      EXPECT_GT(Vector3::Distance(crate->GetTransform().GetPosition(), asleep), 0.05f)
          << "it moved once woken";
    }
  }
}

TEST_F(PhysicsBodyTest, SleepPutsABodyToSleepAtOnce) {
  GameObject* ball = MakeSphere("Ball", Vector3(0, 5, 0), 0.5f, 1.0f);
  auto* body = ball->GetComponent<Rigidbody>();
  RunFrames(2);
  // The ball is in mid-air and falling, so it could not have fallen asleep by itself. Until
  // WakeUp, gravity must not move it either.
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  float y = ball->GetTransform().GetPosition().y;
  RunFrames(10);
  EXPECT_EQ(ball->GetTransform().GetPosition().y, y);
  body->WakeUp();
  RunFrames(10);
  EXPECT_LT(ball->GetTransform().GetPosition().y, y);
}

TEST_F(PhysicsBodyTest, ContinuousDetectionStopsFastSmallBodiesAtThinWalls) {
  for (auto mode : {engine::CollisionDetectionMode::Discrete, engine::CollisionDetectionMode::Continuous,
                    engine::CollisionDetectionMode::ContinuousDynamic}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TearDown();
    SetUp();
    MakeBox("Wall", Vector3(5, 0, 0), Vector3(0.05f, 4, 4));
    GameObject* bullet = MakeSphere("Bullet", Vector3(0, 0, 0), 0.05f, 0.1f);
    auto* body = bullet->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetCollisionDetectionMode(mode);
    // The wall reaches from 4.975 to 5.025. In steps of 3 m the ball stands at 3 and then at 6, so
    // checking its end positions alone never finds a contact; the two continuous modes have to
    // look along the path between them.
    body->SetVelocity(Vector3(150, 0, 0));  // 3 m per step
    RunFrames(5);
    bool stopped = bullet->GetTransform().GetPosition().x < 5.0f;
    EXPECT_EQ(stopped, mode != engine::CollisionDetectionMode::Discrete);
  }
}

TEST_F(PhysicsBodyTest, TheStepFollowsTheFixedTimestepWhenItChanges) {
  GameObject* ball = MakeSphere("Ball", Vector3(0, 100, 0), 0.5f, 1.0f);
  auto* body = ball->GetComponent<Rigidbody>();
  // Frames stay 0.02 s long, so 50 of them are one second, now made of 100 steps, and the speed
  // must be 9.81 m/s. If the solver still used 0.02 s for each step, it would be twice that.
  engine::Time::SetFixedDeltaTime(0.01f);  // two steps per frame now
  RunFrames(50);
  EXPECT_NEAR(body->GetVelocity().y, -9.81f, 0.02f);
  engine::Time::SetFixedDeltaTime(0.04f);  // one step every other frame
  // Another second, this time as 25 steps of 0.04 s, brings the total to two seconds of gravity.
  RunFrames(50);
  EXPECT_NEAR(body->GetVelocity().y, -2 * 9.81f, 0.05f);
}

TEST_F(PhysicsBodyTest, CentreOfMassAndInertiaComeFromTheCollidersAndCanBeReset) {
  // Two equal spheres 2 m apart on a 4 kg body: the centre is half way, inertia about the line
  // through both is 2 x 0.4 m r², across it adds m d² for each.
  GameObject* dumbbell = engine::GameObject::Create("Dumbbell");
  auto* body = dumbbell->AddComponent<Rigidbody>();
  body->SetMass(4.0f);
  for (float x : {0.0f, 2.0f}) {
    // The two ends have colliders but no Rigidbody, so their shapes count towards the dumbbell's
    // body above them.
    GameObject* end = engine::GameObject::Create("End");
    end->GetTransform().SetParent(&dumbbell->GetTransform(), false);
    end->GetTransform().SetLocalPosition(Vector3(x, 0, 0));
    end->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  }
  // No frame has run yet, so the centre has to be worked out when asked for, not in the next step.
  EXPECT_NEAR(body->GetCenterOfMass().x, 1.0f, 1e-5f);
  Vector3 inertia = body->GetInertiaTensor();
  // Each sphere has half of the 4 kg: 2 x 0.4 x 2 x 0.25 = 0.4 along the line, and 2 x 2 x 1²
  // more, 4.4, across it.
  float along = 2 * 0.4f * 2.0f * 0.25f;
  float across = along + 2 * 2.0f * 1.0f;
  EXPECT_NEAR(inertia.x, along, 1e-4f);
  EXPECT_NEAR(inertia.y, across, 1e-4f);
  EXPECT_NEAR(inertia.z, across, 1e-4f);
  // Values set by hand replace the computed ones until the matching reset is called.
  body->SetCenterOfMass(Vector3(0, 0, 0));
  body->SetInertiaTensor(Vector3(1, 2, 3));
  EXPECT_NEAR(body->GetCenterOfMass().x, 0.0f, 1e-6f);
  EXPECT_NEAR(body->GetInertiaTensor().z, 3.0f, 1e-6f);
  body->ResetCenterOfMass();
  body->ResetInertiaTensor();
  EXPECT_NEAR(body->GetCenterOfMass().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body->GetInertiaTensor().y, across, 1e-4f);
  // Doubling the mass doubles the computed inertia.
  body->SetMass(8.0f);
  // Works because the inertia was reset above and is computed again: 4.4 becomes 8.8.
  EXPECT_NEAR(body->GetInertiaTensor().y, 2 * across, 1e-3f);
}

// The owner of a collider is the closest enabled body on its own object or above it. Adding a body
// in between or disabling it changes the answer at once, with no frame run in between.
TEST_F(PhysicsBodyTest, ChildCollidersBelongToTheNearestBodyAbove) {
  GameObject* root = MakeBox("Root", Vector3(), Vector3::One(), 1.0f);
  GameObject* middle = engine::GameObject::Create("Middle");
  middle->GetTransform().SetParent(&root->GetTransform(), false);
  GameObject* leaf = engine::GameObject::Create("Leaf");
  leaf->GetTransform().SetParent(&middle->GetTransform(), false);
  auto* leafCollider = leaf->AddComponent<engine::SphereCollider>();
  EXPECT_EQ(leafCollider->GetAttachedRigidbody(), root->GetComponent<Rigidbody>());
  auto* middleBody = middle->AddComponent<Rigidbody>();
  EXPECT_EQ(leafCollider->GetAttachedRigidbody(), middleBody);
  middleBody->SetEnabled(false);
  EXPECT_EQ(leafCollider->GetAttachedRigidbody(), root->GetComponent<Rigidbody>());
  leaf->GetTransform().SetParent(nullptr);
  RunFrames(1);
  // With no parent and no body of its own, the leaf has no owner left.
  EXPECT_EQ(leafCollider->GetAttachedRigidbody(), nullptr);
}

TEST_F(PhysicsBodyTest, BodiesOfPrimitiveMeshesFallAndRestOnAStaticMesh) {
  GameObject* floor = engine::GameObject::Create("Floor");
  floor->AddComponent<engine::MeshCollider>()->SetPrimitive(engine::PrimitiveType::Plane);
  GameObject* rock = engine::GameObject::Create("Rock");
  rock->GetTransform().SetPosition(Vector3(0, 2, 0));
  auto* hull = rock->AddComponent<engine::MeshCollider>();
  hull->SetPrimitive(engine::PrimitiveType::Cube);
  hull->SetConvex(true);
  rock->AddComponent<Rigidbody>();
  RunFrames(120);
  EXPECT_NEAR(rock->GetTransform().GetPosition().y, 0.5f, 0.03f);
  // For a cube of side 1 and mass 1, the mass a Rigidbody has here without being set, the inertia
  // is (1 + 1) / 12 = 1/6 about each axis.
  EXPECT_NEAR(rock->GetComponent<Rigidbody>()->GetInertiaTensor().x, 1.0f / 6.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, DynamicChildBodiesWriteBackUnderMovingParents) {
  // A ragdoll-like nesting: the child body's transform is under the parent's.
  GameObject* parent = MakeSphere("Parent", Vector3(0, 5, 0), 0.3f, 1.0f);
  GameObject* child = MakeSphere("Child", Vector3(2, 5, 0), 0.3f, 1.0f);
  // Passing true keeps the child at its place in the world while it becomes a child of the parent.
  child->GetTransform().SetParent(&parent->GetTransform(), true);
  parent->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 3));
  // Writing the parent's new pose also carries the child's transform along, so the child's own
  // world pose has to win. Otherwise it would drift to z = 1.5 and fall twice as far.
  RunFrames(25);
  // Both fell freely for half a second; only the parent moved along z.
  float fall = 0.5f * 9.81f * 0.5f * 0.5f;
  EXPECT_NEAR(parent->GetTransform().GetPosition().y, 5 - fall, 0.05f);
  EXPECT_NEAR(child->GetTransform().GetPosition().y, 5 - fall, 0.05f);
  EXPECT_NEAR(parent->GetTransform().GetPosition().z, 1.5f, 0.01f);
  EXPECT_NEAR(child->GetTransform().GetPosition().z, 0.0f, 0.01f);
  EXPECT_NEAR(child->GetTransform().GetPosition().x, 2.0f, 0.01f);
}

}  // namespace

namespace {

// Built on the plain engine fixture, which has no physics world here, with the frame length set to
// 0.02 s.
class PhysicsLateWorldTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
};

TEST_F(PhysicsLateWorldTest, AWorldAddedLaterTakesOverTheObjectsAlreadyThere) {
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->GetTransform().SetPosition(engine::Vector3(0, 5, 0));
  ball->AddComponent<engine::SphereCollider>();
  ball->AddComponent<engine::Rigidbody>();
  RunFrames(5);  // no physics yet
  // Exact, since nothing can move the ball before a physics world exists.
  EXPECT_EQ(ball->GetTransform().GetPosition().y, 5.0f);
  auto& world =
      GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  RunFrames(25);
  // The ball made before the world must have been taken over, and just once. In the half second of
  // frames it falls about 1.2 m, from 5 to below 4.
  EXPECT_EQ(world.GetBodyCount(), 1u);
  EXPECT_LT(ball->GetTransform().GetPosition().y, 4.0f);
}

}  // namespace
