/*
 * Plays small built levels frame by frame and checks the result they settle on, the haptic pulses
 * they log, the saved start count and the push force. A test adjusts m_data, passes it to
 * MakeController, then calls MakeLevel, so the tuning values are in place before the level starts.
 * Several tests run a table of cases in one body and rebuild the fixture between cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/save/SaveDataManager.h"
#include "tests/game/LevelTestSupport.h"

namespace {

using game::LevelManager;
using game::LevelState;

/// Levels played with the application controller and a tuning record of the test's own.
class LevelResultTest : public pftest::LevelTest {
 protected:
  // The base set-up comes first. A new record is made on every call, so changes made by one case
  // do not reach the next one in the loops that call TearDown and SetUp.
  void SetUp() override {
    LevelTest::SetUp();
    m_data = std::make_shared<game::GameManagerData>();
    m_data->m_winConditionNumPlayerBones = 3;  // the test characters have three colliders
    m_data->m_vibrationCooldownTime = 0.0f;
  }
  /// Pushes, then holds every body where it is: the character is at rest from then on.
  void PushAndHoldStill(LevelManager& level) {
    StartAndPush(level);
    // Holding follows the push because the push starts the fall. Kinematic bodies ignore gravity
    // and forces, so the character stays at the spawn height of 1 m, where the `here` zones are
    // centred.
    for (const engine::Ref<engine::Rigidbody>& body : level.GetPlayer()->Rigidbodies()) {
      body->SetIsKinematic(true);
      body->SetVelocity(engine::Vector3::Zero());
    }
  }
  int FramesPastMinimumTime() const {
    // Converts seconds to 0.02 s frames; the 3 extra frames cover the fraction the cast drops. A
    // minimum of 1 s gives 50 + 3 = 53 frames.
    return static_cast<int>(m_data->m_winConditionMinTimeSinceCharacterFall / 0.02f) + 3;
  }
  // Returns the pulses logged since the previous call, in order, because the whole log is cleared
  // at the end.
  std::vector<std::string> Pulses() {
    std::vector<std::string> pulses;
    for (const auto& line : GetLog().Lines()) {
      if (line.text.rfind("haptic pulse: ", 0) == 0) {
        // The prefix tested above is 14 characters long, so what remains is the pulse's kind.
        pulses.push_back(line.text.substr(14));
      }
    }
    GetLog().Clear();
    return pulses;
  }

  std::shared_ptr<game::GameManagerData> m_data;
};

TEST_F(LevelResultTest, ZonesDecideWhereTheCharacterMustComeToRest) {
  struct ZoneCase {
    const char* name;
    std::vector<pftest::LevelTestZone> zones;
    LevelState result;
  };
  const engine::Vector3 here(0.0f, 1.0f, 0.0f);
  // A 3 m cube centred at x = 10 starts at x = 8.5, far from a character less than 1 m wide at x =
  // 0.
  const engine::Vector3 away(10.0f, 1.0f, 0.0f);
  const std::vector<ZoneCase> cases = {
      {"at rest inside a finish zone", {{true, here}}, LevelState::Won},
      {"at rest outside every finish zone", {{true, away}}, LevelState::Lost},
      {"at rest inside one of two finish zones", {{true, away}, {true, here}}, LevelState::Won},
      {"at rest inside a fail zone: undecided", {{false, here}}, LevelState::Playing},
      {"inside a finish and a fail zone: undecided", {{true, here}, {false, here}}, LevelState::Playing},
      {"a fail zone elsewhere, no finish zones", {{false, away}}, LevelState::Won},
  };
  for (const ZoneCase& c : cases) {
    // The framework has already run SetUp once, so a case tears down first; its own final TearDown
    // then matches the last SetUp here.
    TearDown();
    SetUp();
    MakeController(m_data);
    // A minimum score of 0 keeps the score from causing a loss, which leaves the zones to decide.
    LevelManager& level = MakeLevel({.winConditionMinScore = 0, .zones = c.zones});
    EXPECT_EQ(level.GetLevelFinishTriggers().size() + level.GetLevelFailTriggers().size(), c.zones.size());
    PushAndHoldStill(level);
    // The extra 50 frames are one more second, so an undecided case has time to show a wrong
    // decision.
    RunFrames(FramesPastMinimumTime() + 50);
    EXPECT_EQ(level.State(), c.result) << c.name;
  }
}

TEST_F(LevelResultTest, AMovingCharacterPastTheTimeLimitLosesWhereFinishZonesExist) {
  struct LimitCase {
    const char* name;
    bool finishZone;
    int minScore;
    LevelState result;
  };
  const std::vector<LimitCase> cases = {
      {"finish zone, enough score", true, 0, LevelState::Lost},
      {"no finish zone, enough score", false, 0, LevelState::Won},
      {"no finish zone, too little score", false, 100000000, LevelState::Lost},
  };
  for (const LimitCase& c : cases) {
    TearDown();
    SetUp();
    // At 0.02 s per frame, 4 s is 200 frames; the loop below may run 250.
    m_data->m_winConditionMaxTimeSinceCharacterFall = 4.0f;
    MakeController(m_data);
    std::vector<pftest::LevelTestZone> zones;
    if (c.finishZone) {
      zones.push_back({true, {0.0f, 1.0f, 0.0f}});
    }
    LevelManager& level = MakeLevel({.winConditionMinScore = c.minScore, .zones = zones});
    PushAndHoldStill(level);
    // Kept moving: the torso is driven at 10 m/s (the average of three bodies is above 1 m/s).
    engine::Rigidbody* torso = level.GetPlayer()->Rigidbodies().front().Get();
    torso->SetIsKinematic(false);
    torso->SetUseGravity(false);
    for (int frame = 0; frame < 250 && level.State() == LevelState::Playing; ++frame) {
      // Set again before each step so that nothing the physics does can slow the torso. With two
      // bodies held, the average is 10 / 3, about 3.3 m/s.
      torso->SetVelocity({0.0f, 0.0f, 10.0f});
      RunFrames(1);
      // After frame index 194, 195 frames or 3.9 s have passed, so the level must still be
      // undecided, with 5 frames of slack before the limit.
      if (frame < 195) {
        ASSERT_EQ(level.State(), LevelState::Playing) << c.name << " frame " << frame;
      }
    }
    EXPECT_EQ(level.State(), c.result) << c.name;
  }
}

TEST_F(LevelResultTest, PushAndScoredImpactsPlayTheirHapticPulses) {
  MakeController(m_data);
  LevelManager& level = MakeLevel();
  game::BodyPart* torso = Part("Torso");
  ASSERT_NE(torso, nullptr);
  torso->OnImpact(5.0f);  // before the start: no score, no pulse
  level.StartGameplay();
  EXPECT_EQ(game::GameManager::GetSaveDataManager()->Data().m_gameplayStartCount, 1);
  level.StartGameplay();
  EXPECT_EQ(game::GameManager::GetSaveDataManager()->Data().m_gameplayStartCount, 1)
      << "only the first start";
  ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre()));
  // Also empties the log, so the next call sees nothing from before the push.
  EXPECT_TRUE(Pulses().empty());

  ASSERT_TRUE(level.PushCharacter());
  EXPECT_EQ(Pulses(), (std::vector<std::string>{"MediumImpact"}));
  torso->OnImpact(1.0f);  // low: its kind is None, which plays nothing
  // No frame runs between these impacts; the zero cooldown from SetUp lets both pulses through.
  torso->OnImpact(5.0f);
  torso->OnImpact(8.0f);
  EXPECT_EQ(Pulses(), (std::vector<std::string>{"LightImpact", "MediumImpact"}));
}

TEST_F(LevelResultTest, TheSavedStartCountCountsEachStartAndHoldsAtItsLimit) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct StartCase {
    std::int32_t saved;
    std::int32_t after;
  };
  // The last two rows are the edge: one below the maximum still counts up, while the maximum stays
  // put, since adding 1 would overflow a signed integer.
  const StartCase cases[] = {{0, 1}, {41, 42}, {kMax - 1, kMax}, {kMax, kMax}};
  MakeController(m_data);
  for (const StartCase& c : cases) {
    game::SaveData& save = game::GameManager::GetSaveDataManager()->Data();
    save.m_gameplayStartCount = c.saved;
    // A fresh level is needed per case because a second start of the same level is not counted.
    MakeLevel().StartGameplay();
    EXPECT_EQ(save.m_gameplayStartCount, c.after) << "saved " << c.saved;
  }
}

TEST_F(LevelResultTest, TheTuningRecordOfTheControllerShapesThePush) {
  m_data->m_minForcePushCharacter = 10.0f;
  m_data->m_maxForcePushCharacter = 30.0f;
  m_data->m_pushForceChangeSpeed = 0.0f;
  MakeController(m_data);
  LevelManager& level = MakeLevel();
  // Halfway between the limits: 10 + 0.5 * (30 - 10) = 20.
  EXPECT_FLOAT_EQ(level.GetPushForce(), 20.0f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(level.GetPushForcePercent(), 0.5f) << "a swing speed of 0 holds the power";
  EXPECT_FLOAT_EQ(level.GetPushForce(), 20.0f);
}

}  // namespace
