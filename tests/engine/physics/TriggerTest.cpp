/*
 * Follows trigger notifications through the life of a contact: enter, stay, and a single exit
 * whatever ends it. The fixture puts a kinematic ball inside a static trigger zone, and recorders
 * on both sides log what arrives, so tests run frames, change something and read the logs. Project
 * settings loaded from a temporary folder supply a layer pair that does not collide. They are
 * shared beyond one engine, so teardown clears them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A static trigger zone with a kinematic ball inside it, both recording what they are told.
class PhysicsTriggerTest : public pftest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Layer 9 ("Ghost") meets nothing on layer 0.
    m_dir.Write(
        "project.json",
        "{\"type\": \"ProjectSettings\", \"layers\": [\"Default\", \"\", \"\", \"\", \"\", \"\", \"\", \"\","
        " \"\", \"Ghost\"], \"ignoredCollisions\": [{\"layerA\": \"Ghost\", \"layerB\": \"Default\"}]}");
    // The settings file has to be written before this, as the database reads from that folder.
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(m_dir.Path()));
    m_zone = MakeBox("Zone", Vector3(0, 0, 0), Vector3(2, 2, 2));
    m_zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    m_zoneLog = m_zone->AddComponent<pftest::ContactRecorder>();
    m_ball = MakeSphere("Ball", Vector3(0, 0, 0), 0.3f, 1.0f);
    // Kinematic, so the ball does not fall out of the zone but still brings the body that a
    // trigger contact needs.
    m_ball->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    m_ballLog = m_ball->AddComponent<pftest::ContactRecorder>();
  }
  void TearDown() override {
    PhysicsTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }

  pftest::TempDir m_dir;
  GameObject* m_zone = nullptr;
  GameObject* m_ball = nullptr;
  pftest::ContactRecorder* m_zoneLog = nullptr;
  pftest::ContactRecorder* m_ballLog = nullptr;
};

TEST_F(PhysicsTriggerTest, EnterStayExitOncePerPairHoweverItEnds) {
  struct Case {
    const char* name;
    std::function<void(GameObject* zone, GameObject* ball)> end;
    // Whether the ball's recorder still exists after the change; if not, only the zone's log can
    // be read.
    bool ballSurvives;
    int staysAfter = 0;  // a deferred destroy keeps contacts until the end of the frame
  };
  // Changes that act at once leave no further stay, so the total remains 2. The three that use
  // Destroy are still in contact for one more step, which gives 2 + 1 = 3 stays before the exit.
  const Case cases[] = {
      {"moves out",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) {
         ball->GetTransform().SetPosition(Vector3(10, 0, 0));
       },
       true},
      {"kinematic move out",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) {
         ball->GetComponent<engine::Rigidbody>()->MovePosition(Vector3(10, 0, 0));
       },
       true},
      {"collider disabled inside",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) {
         ball->GetComponent<engine::SphereCollider>()->SetEnabled(false);
       },
       true},
      {"object deactivated inside",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) { ball->SetActive(false); },
       true},
      {"object destroyed inside",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) { engine::Destroy(ball); },
       false, 1},
      {"zone collider destroyed",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) {
         engine::Destroy(zone->GetComponent<engine::BoxCollider>());
       },
       true, 1},
      {"moved to a layer that does not meet",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) { ball->SetLayer(9); }, true},
      {"its body removed",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) {
         engine::Destroy(ball->GetComponent<engine::Rigidbody>());
       },
       true, 1},
      {"becomes solid",
       []([[maybe_unused]] GameObject* zone, [[maybe_unused]] GameObject* ball) {
         zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh engine and empty logs. The order keeps the calls paired: the
    // framework has already run SetUp once and will run the last TearDown.
    TearDown();
    SetUp();
    // The first frame gives the enter, the second and third a stay each.
    RunFrames(3);
    EXPECT_EQ(m_zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(m_zoneLog->Count("TriggerStay"), 2);
    EXPECT_EQ(m_ballLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(m_zoneLog->lines.front(), "TriggerEnter Ball");
    EXPECT_EQ(m_ballLog->lines.front(), "TriggerEnter Zone");
    // Taken before the change, because m_ballLog is a raw pointer and would dangle once the ball
    // is destroyed. The Ref reads as null then, which is how survival is tested.
    engine::Ref<pftest::ContactRecorder> ballLog = m_ballLog;
    c.end(m_zone, m_ball);
    RunFrames(3);
    EXPECT_EQ(m_zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(m_zoneLog->lines.back(), "TriggerExit Ball");
    EXPECT_EQ(m_zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(m_zoneLog->Count("TriggerStay"), 2 + c.staysAfter);
    EXPECT_EQ(ballLog.Get() != nullptr, c.ballSurvives);
    if (c.ballSurvives) {
      EXPECT_EQ(m_ballLog->Count("TriggerExit"), 1);
      EXPECT_EQ(m_ballLog->lines.back(), "TriggerExit Zone");
    }
  }
}

TEST_F(PhysicsTriggerTest, DestroyedObjectsGetTheirExitBeforeTheyGo) {
  // The contact has to begin first, or there would be no exit to deliver.
  RunFrames(1);
  engine::Destroy(m_ball);
  RunFrames(1);  // the exit is delivered at the end of this frame, while the ball is destroyed
  EXPECT_EQ(m_zoneLog->lines.back(), "TriggerExit Ball");
}

TEST_F(PhysicsTriggerTest, TriggersNeedABodyOnOneSide) {
  // A second static trigger inside the zone: two static colliders never meet.
  GameObject* other = MakeBox("Static", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
  auto* log = other->AddComponent<pftest::ContactRecorder>();
  RunFrames(2);
  EXPECT_EQ(log->lines.size(), 0u);
  EXPECT_EQ(m_zoneLog->Count("TriggerEnter"), 1);  // the ball only
}

TEST_F(PhysicsTriggerTest, TriggersDoNotPushAndCountEachColliderOfABody) {
  // A dynamic box with two child colliders falls through the zone.
  engine::ProjectSettings::SetCurrent(nullptr);
  // Moved away before the first frame, so the ball never enters the zone and the counts below come
  // from the two falling parts alone.
  m_ball->GetTransform().SetPosition(Vector3(0, -20, 0));
  GameObject* box = engine::GameObject::Create("Falling");
  box->GetTransform().SetPosition(Vector3(0, 3, 0));
  box->AddComponent<engine::Rigidbody>();
  // The parts have colliders but no bodies of their own, so both belong to the parent's body. Each
  // still enters and exits separately, which makes two of each.
  for (float x : {-0.5f, 0.5f}) {
    GameObject* part = engine::GameObject::Create(x < 0 ? "Left" : "Right");
    part->GetTransform().SetParent(&box->GetTransform(), false);
    part->GetTransform().SetLocalPosition(Vector3(x, 0, 0));
    part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
  }
  // 100 frames are 2 s. The parts are clear of the zone once the body is below -1 - 0.25 = -1.25,
  // so -3 leaves a margin.
  RunFrames(100);
  EXPECT_LT(box->GetTransform().GetPosition().y, -3.0f);  // fell straight through
  int enters = m_zoneLog->Count("TriggerEnter");
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(m_zoneLog->Count("TriggerExit"), 2);
}

}  // namespace
