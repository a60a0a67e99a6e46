/*
 * Checks which collision and trigger notifications objects get, what they carry, and how
 * materials, joints and layers change the contacts behind them. Most tests place a few bodies,
 * attach a recorder that logs each hook as a line of text, run a number of frames and count the
 * lines. Tests that loop over cases call TearDown and then SetUp at the top of each round: the
 * framework has already set up once and tears down once at the end, so this order keeps the calls
 * paired while giving each case a fresh world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PhysicsCollisionTest : public pftest::PhysicsTest {
 protected:
  /// A weightless ball of radius 0.25 at x = 0 moving along +x at `speed`, towards a static
  /// wall whose face is at x = 1.
  GameObject* ThrowAtWall(float speed) {
    // The ball's surface starts at x = 0.25, so it has 0.75 to travel to the wall's face.
    GameObject* wall = MakeBox("Wall", Vector3(1.5f, 0, 0), Vector3(1, 4, 4));
    m_wallLog = wall->AddComponent<pftest::ContactRecorder>();
    GameObject* ball = MakeSphere("Ball", Vector3(0, 0, 0), 0.25f, 1.0f);
    auto* body = ball->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(speed, 0, 0));
    m_ballLog = ball->AddComponent<pftest::ContactRecorder>();
    return ball;
  }
  // One number serves as both friction arguments, and one mode rules both friction and bounce.
  static std::shared_ptr<engine::PhysicMaterial> Material(float friction, float bounciness,
                                                          engine::PhysicMaterialCombine mode) {
    auto m = std::make_shared<engine::PhysicMaterial>(friction, friction, bounciness);
    m->SetFrictionCombine(mode);
    m->SetBounceCombine(mode);
    return m;
  }

  // Both recorders belong to objects made by the last ThrowAtWall, so they must not be used after
  // TearDown until it is called again.
  pftest::ContactRecorder* m_wallLog = nullptr;
  pftest::ContactRecorder* m_ballLog = nullptr;
};

TEST_F(PhysicsCollisionTest, RelativeVelocityIsTheApproachSpeedBeforeTheSolver) {
  for (float speed : {3.0f, 7.5f, 20.0f}) {
    SCOPED_TRACE(speed);
    TearDown();
    SetUp();
    ThrowAtWall(speed);
    // Long enough for the slowest throw: at speed 3 the gap of 0.75 takes 0.25 s, about 13 frames
    // of 0.02 s.
    RunFrames(30);
    ASSERT_GE(m_ballLog->Count("CollisionEnter"), 1);
    // The calls to front() below need a recorded collision, so this one stops the test instead of
    // failing softly.
    ASSERT_FALSE(m_ballLog->collisions.empty());
    const engine::Collision& hit = m_ballLog->collisions.front();
    // The other's velocity minus this one's: the wall stands still.
    EXPECT_NEAR(hit.GetRelativeVelocity().x, -speed, 1e-3f);
    EXPECT_NEAR(hit.GetRelativeVelocity().y, 0.0f, 1e-4f);
    ASSERT_GT(hit.GetContactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.x, -1.0f, 1e-3f);  // from the wall towards the ball
    EXPECT_EQ(hit.GetContact(0).thisCollider->GetGameObject().GetName(), "Ball");
    EXPECT_EQ(hit.GetGameObject()->GetName(), "Wall");
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
    const engine::Collision& seenByWall = m_wallLog->collisions.front();
    // Seen from the wall, the velocity and the normal have the opposite sign.
    EXPECT_NEAR(seenByWall.GetRelativeVelocity().x, speed, 1e-3f);
    EXPECT_NEAR(seenByWall.GetContact(0).normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(seenByWall.GetRigidbody(), m_ballLog->GetComponent<engine::Rigidbody>());
    EXPECT_GT(seenByWall.GetImpulse().x, 0.0f);
  }
}

TEST_F(PhysicsCollisionTest, BeginStayEndGoToBothSidesAndToTheBodyOfAChildCollider) {
  MakeGround();
  // The body sits on the parent and the only collider on the child, so one contact has to reach
  // the recorders of both objects.
  GameObject* crate = engine::GameObject::Create("Crate");
  crate->GetTransform().SetPosition(Vector3(0, 0.6f, 0));
  crate->AddComponent<engine::Rigidbody>();
  auto* crateLog = crate->AddComponent<pftest::ContactRecorder>();
  GameObject* part = engine::GameObject::Create("Part");
  part->GetTransform().SetParent(&crate->GetTransform(), false);
  part->AddComponent<engine::BoxCollider>();
  auto* partLog = part->AddComponent<pftest::ContactRecorder>();
  RunFrames(20);
  EXPECT_EQ(partLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(crateLog->Count("CollisionEnter"), 1);
  EXPECT_GT(crateLog->Count("CollisionStay"), 5);
  EXPECT_EQ(crateLog->lines.front(), "CollisionEnter Ground");
  crate->GetTransform().SetPosition(Vector3(0, 5, 0));
  RunFrames(1);
  EXPECT_EQ(crateLog->lines.back(), "CollisionExit Ground");
  EXPECT_EQ(partLog->lines.back(), "CollisionExit Ground");
  // An exit still names the other object but carries no contact points.
  EXPECT_TRUE(crateLog->collisions.back().GetContacts().empty());
}

TEST_F(PhysicsCollisionTest, AContactEndsOnceHoweverItEnds) {
  struct Case {
    const char* name;
    // Ends the resting contact in the case's own way. It runs between frames, not inside a hook.
    std::function<void(GameObject* ground, GameObject* crate)> end;
    int staysAfter;  // a deferred destroy keeps contacts until the end of the frame
  };
  const Case cases[] = {
      {"lifted", [](GameObject*, GameObject* crate) { crate->GetTransform().SetPosition(Vector3(0, 5, 0)); },
       0},
      {"crate destroyed", [](GameObject*, GameObject* crate) { engine::Destroy(crate); }, 1},
      {"ground collider disabled",
       [](GameObject* ground, GameObject*) {
         ground->GetComponent<engine::BoxCollider>()->SetEnabled(false);
       },
       0},
      {"ground deactivated", [](GameObject* ground, GameObject*) { ground->SetActive(false); }, 0},
      {"made kinematic",
       [](GameObject*, GameObject* crate) { crate->GetComponent<engine::Rigidbody>()->SetIsKinematic(true); },
       0},
      {"made a trigger",
       [](GameObject*, GameObject* crate) { crate->GetComponent<engine::BoxCollider>()->SetIsTrigger(true); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameObject* ground = MakeGround();
    auto* groundLog = ground->AddComponent<pftest::ContactRecorder>();
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
    // The first frame gives the Enter and the next two one Stay each, the baseline for the counts
    // after the end.
    RunFrames(3);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);
    ASSERT_EQ(groundLog->Count("CollisionStay"), 2);
    c.end(ground, crate);
    // More than one frame, so a second Exit or a late Enter would show up too.
    RunFrames(3);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
    std::string lastCollision;
    for (const std::string& line : groundLog->lines) {
      // Looks only at lines that start with "Collision", since a crate turned into a trigger may
      // log trigger lines after the exit.
      if (line.rfind("Collision", 0) == 0) {
        lastCollision = line;
      }
    }
    EXPECT_EQ(lastCollision, "CollisionExit Crate");
    // For the destroyed crate this is 2 + 1 = 3, because its contact lasts through the frame that
    // destroys it. For the others it stays 2.
    EXPECT_EQ(groundLog->Count("CollisionStay"), 2 + c.staysAfter);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
  }
}

// Switches another collider off when the ground first meets `m_trigger`: the world then ends that
// collider's contacts inside this hook, delivering to the same recipients before they are done.
class ColliderSwitcher final : public engine::Component {
  PF_COMPONENT(ColliderSwitcher, engine::Component)

 public:
  void OnCollisionEnter(const engine::Collision& c) override {
    // Acts only on the chosen object's contact, and does nothing if the target is null.
    if (c.GetGameObject() == m_trigger.Get() && m_target.Get() != nullptr) {
      m_target.Get()->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }
  }

  // The object whose first contact sets off the switch; m_target is the one whose box collider is
  // switched off.
  engine::Ref<GameObject> m_trigger;
  engine::Ref<GameObject> m_target;
};

PF_DEFINE_COMPONENT(ColliderSwitcher) {}

TEST_F(PhysicsCollisionTest, ADeliveryInsideAHookLeavesTheOuterCollisionAsItWas) {
  GameObject* ground = MakeGround();
  auto* switcher = ground->AddComponent<ColliderSwitcher>();
  auto* groundLog = ground->AddComponent<pftest::ContactRecorder>();
  // A and C stand on opposite sides of x = 0, so the sign of a contact point's x tells whose
  // contact it is.
  GameObject* a = MakeBox("A", Vector3(-3, 0.5f, 0), Vector3::One(), 1.0f);
  GameObject* c = MakeBox("C", Vector3(3, 0.5f, 0), Vector3::One(), 1.0f);
  switcher->m_trigger = a;
  switcher->m_target = c;
  RunFrames(2);
  const auto& lines = groundLog->lines;
  ASSERT_EQ(std::count(lines.begin(), lines.end(), "CollisionEnter A"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "CollisionExit C"), 1)
      << "C's contact ended inside the hook";
  // The loop below uses one index for both lists, which only matches while every logged line has a
  // collision stored with it.
  ASSERT_EQ(groundLog->collisions.size(), lines.size()) << "only collision hooks here";
  bool sawA = false;
  for (size_t i = 0; i < groundLog->lines.size(); ++i) {
    if (groundLog->lines[i] == "CollisionEnter A") {
      sawA = true;
      const engine::Collision& hit = groundLog->collisions[i];
      // If the nested delivery of C's exit had overwritten shared data, the entry for A would name
      // C here or have lost its contacts.
      EXPECT_EQ(hit.GetGameObject(), a) << "the outer delivery still describes A";
      EXPECT_GT(hit.GetContactCount(), 0) << "with A's contacts";
      for (const engine::ContactPoint& point : hit.GetContacts()) {
        EXPECT_LT(point.point.x, 0.0f) << "under A, not C";
      }
    }
  }
  EXPECT_TRUE(sawA);
}

// Who gets a collider's notifications is worked out again whenever its objects' components
// change, also while a contact or an overlap lasts: a listener added then gets the next ones, and
// one destroyed gets no more (also when another takes its place in the same frame).
TEST_F(PhysicsCollisionTest, ListenersAddedOrRemovedDuringAContactAreFollowed) {
  GameObject* ground = MakeGround();
  GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
  // A trigger box around the crate, so the same frames test overlaps as well as contacts.
  GameObject* zone = MakeBox("Zone", Vector3(0, 0.5f, 0), Vector3(3, 3, 3));
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  // The contact and the overlap have already begun when the recorders are added, so these can only
  // see Stay lines.
  RunFrames(3);
  auto* groundLog = ground->AddComponent<pftest::ContactRecorder>();
  auto* crateLog = crate->AddComponent<pftest::ContactRecorder>();
  auto* zoneLog = zone->AddComponent<pftest::ContactRecorder>();
  RunFrames(2);
  EXPECT_EQ(groundLog->Count("CollisionStay"), 2) << "added while the crate rests on the ground";
  EXPECT_EQ(crateLog->Count("CollisionStay"), 2);
  EXPECT_EQ(zoneLog->Count("TriggerStay"), 2) << "added while the crate is inside";

  // The destroy is deferred to the end of the frame, so for one frame the old recorder and its
  // replacement exist side by side. The old pointer is not read again.
  engine::Destroy(groundLog);
  auto* secondLog = ground->AddComponent<pftest::ContactRecorder>();
  RunFrames(1);  // the destroyed one goes at the end of this frame
  RunFrames(2);
  // One frame beside the outgoing recorder and two alone: 1 + 2 = 3, so the new one misses no
  // frame.
  EXPECT_EQ(secondLog->Count("CollisionStay"), 3);
  engine::Destroy(secondLog);
  // This time a whole frame passes with no recorder on the ground, so the next one is added after
  // the old one has gone.
  RunFrames(1);
  auto* thirdLog = ground->AddComponent<pftest::ContactRecorder>();
  RunFrames(2);
  EXPECT_EQ(thirdLog->Count("CollisionStay"), 2) << "in the place of one that went";
}

TEST_F(PhysicsCollisionTest, KinematicAgainstStaticGivesNoCollisionHooks) {
  GameObject* wall = MakeBox("Wall", Vector3(0, 0, 0), Vector3(2, 2, 2));
  auto* log = wall->AddComponent<pftest::ContactRecorder>();
  // The mover spans x = 0 to 1, well inside the wall, so the silence below comes from the
  // kinematic rule and not from distance.
  GameObject* mover = MakeBox("Mover", Vector3(0.5f, 0, 0), Vector3(1, 1, 1), 1.0f);
  mover->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  RunFrames(3);
  EXPECT_TRUE(log->lines.empty());
  // Once the body is dynamic, the overlap that was already there must give an Enter on the next
  // frame, without any movement.
  mover->GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
  mover->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  RunFrames(1);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
}

TEST_F(PhysicsCollisionTest, SlowContactsDoNotBounce) {
  struct Case {
    float speed;
    bool bounces;
  };
  // The two speeds lie on either side of the approach speed below which a contact does not bounce.
  for (const Case& c : {Case{1.5f, false}, Case{5.0f, true}}) {
    SCOPED_TRACE(c.speed);
    TearDown();
    SetUp();
    GameObject* ball = ThrowAtWall(c.speed);
    // Both sides get bounciness 1, whose average is 1, so the fast ball should come back at nearly
    // its full speed: from 5 to about -5.
    auto bouncy = Material(0.0f, 1.0f, engine::PhysicMaterialCombine::Average);
    ball->GetComponent<engine::SphereCollider>()->SetMaterial(bouncy);
    m_wallLog->GetComponent<engine::BoxCollider>()->SetMaterial(bouncy);
    // One second of frames. The slow ball needs 0.75 / 1.5 = 0.5 s to reach the wall, so it has
    // come to rest when its speed is read.
    RunFrames(50);
    float vx = ball->GetComponent<engine::Rigidbody>()->GetVelocity().x;
    if (c.bounces) {
      EXPECT_NEAR(vx, -c.speed, 0.1f * c.speed);
    } else {
      EXPECT_NEAR(vx, 0.0f, 0.05f);
    }
  }
}

TEST_F(PhysicsCollisionTest, FrictionAndBouncinessCombineByTheMaterialsRule) {
  using engine::PhysicMaterialCombine;
  struct Case {
    const char* name;
    float groundFriction;
    float crateFriction;
    PhysicMaterialCombine groundMode;
    PhysicMaterialCombine crateMode;
    // The friction the pair should end up with.
    float expected;
  };
  // Where the two modes differ, one of them decides for both: Multiply over Average gives 0.5 *
  // 0.4 = 0.2, Minimum over Average gives 0.1, and Maximum over Minimum gives 0.5.
  const Case cases[] = {
      {"average", 0.0f, 0.4f, PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.2f},
      {"multiply", 0.5f, 0.4f, PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Average, 0.2f},
      {"minimum", 0.5f, 0.1f, PhysicMaterialCombine::Average, PhysicMaterialCombine::Minimum, 0.1f},
      {"maximum wins", 0.5f, 0.1f, PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Minimum, 0.5f},
      {"defaults", 0.6f, 0.6f, PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameObject* ground = MakeGround();
    ground->GetComponent<engine::BoxCollider>()->SetMaterial(Material(c.groundFriction, 0.0f, c.groundMode));
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::One(), 1.0f);
    crate->GetComponent<engine::BoxCollider>()->SetMaterial(Material(c.crateFriction, 0.0f, c.crateMode));
    auto* body = crate->GetComponent<engine::Rigidbody>();
    RunFrames(10);  // settle
    body->SetVelocity(Vector3(8, 0, 0));
    RunFrames(1);
    // Read after one frame of sliding, so the step that takes up the new velocity is not part of
    // the measurement.
    float before = body->GetVelocity().x;
    RunFrames(25);  // half a second of sliding
    float deceleration = (before - body->GetVelocity().x) / 0.5f;
    // Sliding friction slows a body by friction times gravity, whatever its mass. For 0.2 that is
    // 1.96, with a tolerance of a tenth. Even at 0.6 the crate loses only about 2.9 of its 8 in
    // half a second, so it is still sliding when measured.
    EXPECT_NEAR(deceleration, c.expected * 9.81f, 0.1f * 9.81f * std::max(c.expected, 0.1f));
  }
}

TEST_F(PhysicsCollisionTest, JointedBodiesDoNotCollideUnlessAllowed) {
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    TearDown();
    SetUp();
    GameObject* a = MakeBox("A", Vector3(0, 0, 0), Vector3::One(), 1.0f);
    GameObject* b = MakeBox("B", Vector3(0.5f, 0, 0), Vector3::One(), 1.0f);  // overlapping by half
    // Without gravity, and with no other objects about, only the overlap and the joint act on the
    // two boxes.
    a->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    b->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* log = a->AddComponent<pftest::ContactRecorder>();
    auto* joint = a->AddComponent<engine::FixedJoint>();
    joint->SetEnableCollision(allow);
    joint->SetConnectedBody(b->GetComponent<engine::Rigidbody>());
    RunFrames(5);
    // The boxes overlap from the start, so without the joint's exclusion there would be an Enter
    // in both rounds.
    EXPECT_EQ(log->Count("CollisionEnter"), allow ? 1 : 0);
  }
}

TEST_F(PhysicsCollisionTest, TheProjectsCollisionMatrixDecidesWhichLayersMeet) {
  // The game's own project: "NoCollision" meets nothing, "Ragdoll" meets "Default".
  auto assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
  GetEngine().SetAssets(assets);
  const engine::ProjectSettings& project = assets->Project();
  for (const char* layer :
       {"Default", "PlayerRagdoll", "Ragdoll", "NoCollision", "Vehicle", "EnemyRagdoll"}) {
    // Checked by name first, so a missing layer is reported here rather than as a puzzling fall
    // further down.
    EXPECT_GE(project.NameToLayer(layer), 0) << layer;
  }
  MakeGround();
  GameObject* falls = MakeSphere("Ghost", Vector3(0, 1, 0), 0.25f, 1.0f);
  falls->SetLayer(project.NameToLayer("NoCollision"));
  GameObject* lands = MakeSphere("Solid", Vector3(2, 1, 0), 0.25f, 1.0f);
  lands->SetLayer(project.NameToLayer("Ragdoll"));
  RunFrames(50);
  // One second of free fall covers about 4.9, which takes the ball from y = 1 to nearly -4. The
  // other one rests on the ground at its radius, 0.25.
  EXPECT_LT(falls->GetTransform().GetPosition().y, -2.0f);
  EXPECT_NEAR(lands->GetTransform().GetPosition().y, 0.25f, 0.02f);
  // Moving the resting ball to the no-collision layer lets it drop.
  lands->SetLayer(project.NameToLayer("NoCollision"));
  // 0.6 s of falling is about 1.8, enough to pass -0.5 from a resting height of 0.25.
  RunFrames(30);
  EXPECT_LT(lands->GetTransform().GetPosition().y, -0.5f);
  // The current settings are set through a static call and not through the fixture, so they are
  // cleared here to keep this project out of later tests.
  engine::ProjectSettings::SetCurrent(nullptr);
}

}  // namespace
