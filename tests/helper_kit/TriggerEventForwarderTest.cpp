/*
 * Checks that a trigger's enter, stay and exit notifications reach three separate subscriber
 * lists, in a physics world on the Bullet backend. A kinematic ball is teleported into a trigger
 * box and out again, and all subscribers write to one shared log, so the final comparison checks
 * order and count together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/TriggerEventForwarder.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

class TriggerEventForwarderTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2, 2, 2));
    box->SetIsTrigger(true);
    m_forwarder = zone->AddComponent<helperkit::TriggerEventForwarder>();
    m_ball = engine::GameObject::Create("Ball");
    // With a radius of 0.2 m the ball reaches down to y = 9.8, far above the box's top at y = 1,
    // so no overlap begins until the test moves it.
    m_ball->GetTransform().SetPosition(Vector3(0, 10, 0));
    m_ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    // Kinematic, so gravity cannot drop the ball into the zone on its own.
    m_ball->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  }

  helperkit::TriggerEventForwarder* m_forwarder = nullptr;
  engine::GameObject* m_ball = nullptr;
};

TEST_F(TriggerEventForwarderTest, PassesEachNotificationToItsOwnListInOrder) {
  std::vector<std::string> calls;
  m_forwarder->m_onTriggerEnter.Add(
      [&calls](engine::Collider& c) { calls.push_back("enter " + c.GetName()); });
  m_forwarder->m_onTriggerStay.Add([&calls](engine::Collider& c) { calls.push_back("stay " + c.GetName()); });
  m_forwarder->m_onTriggerExit.Add([&calls](engine::Collider& c) { calls.push_back("exit " + c.GetName()); });
  engine::GameObject* gone = engine::GameObject::Create("Subscriber");
  // This subscription is tied to an object that is destroyed before the first notification. If it
  // still fired, its entry would break the exact comparison at the end.
  m_forwarder->m_onTriggerEnter.Add(gone,
                                    [&calls](engine::Collider&) { calls.push_back("destroyed subscriber"); });
  engine::DestroyImmediate(gone);

  RunFrames(1);
  EXPECT_TRUE(calls.empty());
  m_ball->GetTransform().SetPosition(Vector3(0, 0, 0));
  RunFrames(3);
  m_ball->GetTransform().SetPosition(Vector3(0, 10, 0));
  RunFrames(2);
  // Three frames inside give one enter and two stays. The first frame outside gives the exit and
  // the second adds nothing.
  const std::vector<std::string> expected = {"enter Ball", "stay Ball", "stay Ball", "exit Ball"};
  EXPECT_EQ(calls, expected);
}

}  // namespace
