/*
 * Checks which bodies a force zone pushes, how hard and at which moment. The fixture leaves every
 * body outside the zone; a case sets the zone's flags, moves a body to the origin, runs a few
 * physics steps and reads the velocities. The zone faces world +x and gravity is off, so the x
 * speed of a body tells whether and how often it was pushed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/BodyPart.h"
#include "game/GroundChecker.h"
#include "game/Player.h"
#include "game/TriggerAddForce.h"
#include "tests/game/level/LevelWorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A force zone at the origin whose forward axis points along world +x, a two-bone character
/// ("torso", "arm") far from it, a vehicle body and a plain ball; each case moves one of them
/// into the zone.
class TriggerAddForceTest : public pftest::LevelWorldTest {
 protected:
  void SetUp() override {
    LevelWorldTest::SetUp();
    GameObject* zone = MakeTriggerBox("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    // A yaw of 90 degrees turns the local +z axis to world +x, which is the axis SpeedX reads.
    zone->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    m_zone = zone->AddComponent<game::TriggerAddForce>();

    GameObject* character = GameObject::Create("Character");
    character->GetTransform().SetPosition(Vector3(0, 0, 30));
    m_torso = MakeBone("Torso", "Torso", Vector3(0, 0, 30), character);
    m_arm = MakeBone("Arm", "arm_l", Vector3(0, 0, 32), character);
    character->AddComponent<game::Player>();
    m_vehicle = MakeBall("Vehicle", Vector3(0, 0, -30), Layer("Vehicle"), false);
    m_plain = MakeBall("Plain", Vector3(0, 0, -35), Layer("Default"), false);
  }

  GameObject* MakeBone(const std::string& name, const std::string& material, Vector3 position,
                       GameObject* parent) {
    // The position is in world space although the bone has a parent: the arm stands at z = 32, not
    // at 30 + 32.
    GameObject* bone = MakeBall(name, position, Layer("PlayerRagdoll"), false, &parent->GetTransform());
    bone->AddComponent<game::BodyPart>()->m_materialName = material;
    return bone;
  }
  static float SpeedX(GameObject* o) { return o->GetComponent<engine::Rigidbody>()->GetVelocity().x; }

  game::TriggerAddForce* m_zone = nullptr;
  GameObject* m_torso = nullptr;
  GameObject* m_arm = nullptr;
  GameObject* m_vehicle = nullptr;
  GameObject* m_plain = nullptr;
};

TEST_F(TriggerAddForceTest, DefaultZonePushesTheTouchingBoneAlongItsForwardAxisWithFiftyNewtons) {
  m_arm->GetTransform().SetPosition(Vector3(0, 0, 0));
  // Entered in the first step, pushed from the first stay on (applied a step later).
  RunFrames(3);
  // Taking the difference over one further frame measures a single push, whatever the first three
  // frames added up to.
  const float before = SpeedX(m_arm);
  ASSERT_GT(before, 0.0f);
  RunFrames(1);
  // 50 N on 1 kg for one 0.02 s step.
  EXPECT_NEAR(SpeedX(m_arm) - before, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(SpeedX(m_torso), 0.0f);
  const Vector3 v = m_arm->GetComponent<engine::Rigidbody>()->GetVelocity();
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST_F(TriggerAddForceTest, RoutesByLayerTorsoAndAllBones) {
  struct Case {
    const char* name;
    bool onlyTorso;
    bool allBones;
    const char* entering;  // "torso", "arm", "vehicle", "plain"
    std::vector<std::string> pushed;
  };
  const Case cases[] = {
      {"bone alone", false, false, "arm", {"arm"}},
      {"torso only, arm enters", true, false, "arm", {}},
      {"torso only, torso enters", true, false, "torso", {"torso"}},
      {"all bones", false, true, "arm", {"torso", "arm"}},
      {"all bones through the torso, arm enters", true, true, "arm", {}},
      {"all bones through the torso, torso enters", true, true, "torso", {"torso", "arm"}},
      {"vehicle ignores the torso rule", true, true, "vehicle", {"vehicle"}},
      {"other layers are ignored", false, true, "plain", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine and scene, so no speed or contact carries over. SetUp replaces
    // the member pointers, so the flags and the list below must be set up after it.
    TearDown();
    SetUp();
    m_zone->m_onlyApplyOnTorso = c.onlyTorso;
    m_zone->m_applyToAllBones = c.allBones;
    const std::vector<std::pair<std::string, GameObject*>> all = {
        {"torso", m_torso}, {"arm", m_arm}, {"vehicle", m_vehicle}, {"plain", m_plain}};
    for (const auto& [name, object] : all) {
      if (name == c.entering) {
        object->GetTransform().SetPosition(Vector3(0, 0, 0));
      }
    }
    // One pushed step adds 1 m/s to a 1 kg body, so four frames leave a pushed body well above the
    // 0.5 limit while the others stay at exactly 0.
    RunFrames(4);
    for (const auto& [name, object] : all) {
      const bool expected = std::find(c.pushed.begin(), c.pushed.end(), name) != c.pushed.end();
      if (expected) {
        EXPECT_GT(SpeedX(object), 0.5f) << name;
      } else {
        EXPECT_FLOAT_EQ(SpeedX(object), 0.0f) << name;
      }
    }
  }
}

TEST_F(TriggerAddForceTest, EnterAndExitPushOnceEach) {
  m_zone->m_onStay = false;
  m_zone->m_onEnter = true;
  m_zone->m_onExit = true;
  // VelocityChange ignores mass and step length, so with a scale of 1 each push adds exactly 1 m/s
  // and the speed counts the pushes.
  m_zone->m_forceMode = engine::ForceMode::VelocityChange;
  m_zone->m_forceScale = 1.0f;
  m_arm->GetTransform().SetPosition(Vector3(0, 0, 0));
  RunFrames(5);
  // One velocity change at the entry; still inside at 1 m/s.
  EXPECT_NEAR(SpeedX(m_arm), 1.0f, 1e-4f);
  // The box reaches only 2 m up, so y = 10 is outside. The exit push brings the speed from 1 to 2
  // m/s.
  m_arm->GetTransform().SetPosition(Vector3(0, 10, 0));
  RunFrames(3);
  EXPECT_NEAR(SpeedX(m_arm), 2.0f, 1e-4f);
}

TEST_F(TriggerAddForceTest, TorsoEnteringStopsTheWholeCharacterFirst) {
  // Stay pushes are off, as they would hide the stop by adding speed again.
  m_zone->m_onStay = false;
  m_zone->m_setVelZeroOnEnter = true;
  m_torso->GetTransform().SetPosition(Vector3(0, 0, 0));
  for (GameObject* bone : {m_torso, m_arm}) {
    bone->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0.5f, 0.5f));
  }
  m_vehicle->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0.5f, 0));
  RunFrames(2);
  // The arm is 32 m from the zone, so it can only have been stopped through the character it
  // shares with the torso.
  for (GameObject* bone : {m_torso, m_arm}) {
    EXPECT_EQ(bone->GetComponent<engine::Rigidbody>()->GetVelocity(), Vector3::Zero()) << bone->GetName();
  }
  EXPECT_NEAR(m_vehicle->GetComponent<engine::Rigidbody>()->GetVelocity().y, 0.5f, 1e-5f);
}

}  // namespace
