/*
 * Checks a switch that holds back parts of a level until play starts, then enables the listed
 * components and lets the listed kinematic bodies move freely. The fixture leaves the level
 * unstarted, so a test chooses the moment by calling StartGameplay. One test follows the props
 * across that moment; the other covers a repeated switch and a switch added when play is already
 * on.
 */
#include "game/GameplayStartSwitch.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "helper_kit/BasicTranslator.h"
#include "tests/game/level/LevelWorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A level waiting to start, a prop with a mover authored switched off, and a kinematic ball,
/// both waiting for the start of play on one switch.
class GameplayStartSwitchTest : public pftest::LevelWorldTest {
 protected:
  void SetUp() override {
    LevelWorldTest::SetUp();
    m_level = GameObject::Create("Level")->AddComponent<game::LevelManager>();
    GameObject* prop = GameObject::Create("Prop");
    m_mover = prop->AddComponent<helperkit::BasicTranslator>();
    m_mover->m_targetPositions = {Vector3(0, 0, 5)};
    m_mover->m_speed = 1.0f;
    m_mover->SetEnabled(false);
    m_ball = MakeBall("Ball", Vector3(0, 3, 0), Layer("Default"), true)->GetComponent<engine::Rigidbody>();
    // Gravity has no effect while the ball is kinematic; it is set here so that the release shows
    // as a fall.
    m_ball->SetUseGravity(true);
    m_switch = GameObject::Create("Switch")->AddComponent<game::GameplayStartSwitch>();
    m_switch->m_enable = {m_mover};
    m_switch->m_release = {m_ball};
  }

  game::LevelManager* m_level = nullptr;
  helperkit::BasicTranslator* m_mover = nullptr;
  engine::Rigidbody* m_ball = nullptr;
  game::GameplayStartSwitch* m_switch = nullptr;
};

TEST_F(GameplayStartSwitchTest, PropsWaitForTheStartOfPlayAndThenMove) {
  // 30 steps of 0.02 s: a mover running at 1 m/s would already be 0.6 m away.
  RunFrames(30);
  EXPECT_FALSE(m_switch->HasSwitched());
  EXPECT_FALSE(m_mover->IsEnabled());
  EXPECT_TRUE(m_ball->GetIsKinematic());
  EXPECT_EQ(m_mover->GetTransform().GetPosition(), Vector3::Zero());

  m_level->StartGameplay();
  EXPECT_TRUE(m_switch->HasSwitched()) << "at once, with the start";
  EXPECT_TRUE(m_mover->IsEnabled());
  EXPECT_FALSE(m_ball->GetIsKinematic());
  RunFrames(10);
  EXPECT_NEAR(m_mover->GetTransform().GetPosition().z, 0.2f, 1e-4f) << "ten steps of 0.02 m from its place";
  EXPECT_LT(m_ball->GetTransform().GetPosition().y, 3.0f) << "the released ball falls";
}

TEST_F(GameplayStartSwitchTest, SwitchesOnceAndAtOnceInALevelAlreadyPlaying) {
  m_level->StartGameplay();
  // Turned off by hand so that a repeat would show: if Switch acted again, the mover would be
  // enabled once more.
  m_mover->SetEnabled(false);
  m_switch->Switch();
  EXPECT_FALSE(m_mover->IsEnabled()) << "a second switch changes nothing";

  GameObject* late = GameObject::Create("LateProp");
  auto* lateMover = late->AddComponent<helperkit::BasicTranslator>();
  lateMover->SetEnabled(false);
  auto* lateSwitch = late->AddComponent<game::GameplayStartSwitch>();
  // The list is filled after the component has been added, so the switch has to read it later,
  // during the frame that follows.
  lateSwitch->m_enable = {lateMover};
  RunFrames(1);
  EXPECT_TRUE(lateSwitch->HasSwitched());
  EXPECT_TRUE(lateMover->IsEnabled());
}

}  // namespace
