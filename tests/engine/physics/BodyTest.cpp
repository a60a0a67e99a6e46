#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

class PhysicsBodyTest : public pftest::PhysicsTest {};

TEST_F(PhysicsBodyTest, KinematicMovesPushOthersWithoutBeingPushed) {
  MakeGround();
  GameObject* pusher = MakeBox("Pusher", Vector3(-2, 0.5f, 0), Vector3::One(), 1.0f);
  auto* kinematic = pusher->GetComponent<Rigidbody>();
  kinematic->SetIsKinematic(true);
  GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
  RunFrames(10);
  // 2 m/s along +x: 4 cm per step.
  for (int i = 1; i <= 50; ++i) {
    kinematic->MovePosition(Vector3(-2 + 0.04f * i, 0.5f, 0));
    RunFrames(1);
    // The move is complete at the end of each step.
    ASSERT_NEAR(pusher->GetTransform().GetPosition().x, -2 + 0.04f * i, 1e-4f);
  }
  EXPECT_NEAR(pusher->GetTransform().GetPosition().y, 0.5f, 1e-4f);
  EXPECT_GT(crate->GetTransform().GetPosition().x, 0.9f);
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->GetVelocity().x, 2.0f, 0.5f);
  // A heavy dynamic body thrown at the kinematic one does not move it.
  GameObject* ram = MakeBox("Ram", Vector3(-4, 0.5f, 0), Vector3::One(), 50.0f);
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
  EXPECT_TRUE(engine::Physics::CheckSphere(Vector3(3, 0, 0), 0.1f));
}

TEST_F(PhysicsBodyTest, SleepingBodiesWakeOnTouchForceOrMove) {
  struct Case {
    const char* name;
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
    TearDown();
    SetUp();
    MakeGround();
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->IsSleeping());
    RunFrames(200);  // four seconds at rest
    ASSERT_TRUE(body->IsSleeping());
    Vector3 asleep = crate->GetTransform().GetPosition();
    RunFrames(5);
    EXPECT_EQ(crate->GetTransform().GetPosition(), asleep);
    c.wake(crate, *this);
    bool woke = false;
    for (int i = 0; i < 30 && !woke; ++i) {  // a dropped box needs a moment to arrive
      RunFrames(1);
      woke = !body->IsSleeping();
    }
    EXPECT_TRUE(woke);
  }
}

TEST_F(PhysicsBodyTest, SleepPutsABodyToSleepAtOnce) {
  GameObject* ball = MakeSphere("Ball", Vector3(0, 5, 0), 0.5f, 1.0f);
  auto* body = ball->GetComponent<Rigidbody>();
  RunFrames(2);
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
    body->SetVelocity(Vector3(150, 0, 0));  // 3 m per step
    RunFrames(5);
    bool stopped = bullet->GetTransform().GetPosition().x < 5.0f;
    EXPECT_EQ(stopped, mode != engine::CollisionDetectionMode::Discrete);
  }
}

TEST_F(PhysicsBodyTest, TheStepFollowsTheFixedTimestepWhenItChanges) {
  GameObject* ball = MakeSphere("Ball", Vector3(0, 100, 0), 0.5f, 1.0f);
  auto* body = ball->GetComponent<Rigidbody>();
  engine::Time::SetFixedDeltaTime(0.01f);  // two steps per frame now
  RunFrames(50);
  EXPECT_NEAR(body->GetVelocity().y, -9.81f, 0.02f);
  engine::Time::SetFixedDeltaTime(0.04f);  // one step every other frame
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
    GameObject* end = engine::GameObject::Create("End");
    end->GetTransform().SetParent(&dumbbell->GetTransform(), false);
    end->GetTransform().SetLocalPosition(Vector3(x, 0, 0));
    end->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  }
  EXPECT_NEAR(body->GetCenterOfMass().x, 1.0f, 1e-5f);
  Vector3 inertia = body->GetInertiaTensor();
  float along = 2 * 0.4f * 2.0f * 0.25f;
  float across = along + 2 * 2.0f * 1.0f;
  EXPECT_NEAR(inertia.x, along, 1e-4f);
  EXPECT_NEAR(inertia.y, across, 1e-4f);
  EXPECT_NEAR(inertia.z, across, 1e-4f);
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
  EXPECT_NEAR(body->GetInertiaTensor().y, 2 * across, 1e-3f);
}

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
  EXPECT_NEAR(rock->GetComponent<Rigidbody>()->GetInertiaTensor().x, 1.0f / 6.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, DynamicChildBodiesWriteBackUnderMovingParents) {
  // A ragdoll-like nesting: the child body's transform is under the parent's.
  GameObject* parent = MakeSphere("Parent", Vector3(0, 5, 0), 0.3f, 1.0f);
  GameObject* child = MakeSphere("Child", Vector3(2, 5, 0), 0.3f, 1.0f);
  child->GetTransform().SetParent(&parent->GetTransform(), true);
  parent->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 3));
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
  EXPECT_EQ(ball->GetTransform().GetPosition().y, 5.0f);
  auto& world =
      GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  RunFrames(25);
  EXPECT_EQ(world.GetBodyCount(), 1u);
  EXPECT_LT(ball->GetTransform().GetPosition().y, 4.0f);
}

}  // namespace
