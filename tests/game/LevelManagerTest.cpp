/*
 * Drives a level through its whole course, from aiming at the character over the push to the win
 * or loss, and checks what each stage allows. The win/lose rule is tested on its own through a
 * static call; the other tests build a small level, edit the skin save, step frames and read the
 * level's state back. The order matters throughout: gameplay starts, a default level needs an
 * arrow on the ragdoll, then comes a single push, and only after it do points count and the
 * minimum time to a result run. Skin changes and destroyed objects are checked a frame or more
 * later, because the level reacts to them while frames run.
 */
#include "game/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameCamera.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "tests/game/LevelTestSupport.h"
#include "tests/game/support/GameTestAudio.h"

namespace {

using game::LevelInputType;
using game::LevelManager;
using game::LevelState;
using game::PlayerInputState;
using Decision = game::LevelManager::Decision;

// ---- The win/lose rule ----

struct LevelDecisionCase {
  const char* name;
  // The five flags stand in the order of Decide's parameters. The rows are filled by position, so
  // swapping two flags here would still compile and quietly test something else.
  bool moving;
  bool pastLimit;
  bool inFail;
  bool hasFinishZones;
  bool inFinish;
  // Compared with the fixed minimum of 1000 in the test, so 1000 and 999 are the two sides of the
  // border.
  int score;
  Decision expected;
};

// Movement is looked at first: within the limits it waits; past them it loses if there are finish
// zones, and otherwise the score decides. At rest, a fail zone waits, being outside existing
// finish zones loses, and the score settles what is left.
TEST(LevelDecisionTest, FirstMatchingRowOfTheTableDecides) {
  // The minimum is inclusive: with the other conditions met, 1000 wins and 999 loses.
  const int minScore = 1000;
  const std::vector<LevelDecisionCase> cases = {
      {"moving within the limits waits, whatever else", true, false, true, true, true, 5000, Decision::Wait},
      {"moving within the limits waits without zones", true, false, false, false, true, 0, Decision::Wait},
      {"moving past the limit with finish zones loses", true, true, false, true, true, 5000, Decision::Lose},
      {"moving past the limit with finish zones loses in a fail zone", true, true, true, true, false, 5000,
       Decision::Lose},
      {"moving past the limit without finish zones wins with the score", true, true, false, false, true, 1000,
       Decision::Win},
      {"moving past the limit in a fail zone still wins without finish zones", true, true, true, false, true,
       1000, Decision::Win},
      {"moving past the limit without finish zones loses below the score", true, true, false, false, true,
       999, Decision::Lose},
      {"at rest in a fail zone waits", false, false, true, true, true, 5000, Decision::Wait},
      {"at rest in a fail zone waits even past the limit", false, true, true, false, true, 5000,
       Decision::Wait},
      {"at rest without finish zones wins with the score", false, false, false, false, true, 1000,
       Decision::Win},
      {"at rest inside a finish zone wins with the score", false, true, false, true, true, 1000,
       Decision::Win},
      {"at rest outside the finish zones loses", false, false, false, true, false, 5000, Decision::Lose},
      {"at rest inside a finish zone loses below the score", false, false, false, true, true, 999,
       Decision::Lose},
      {"at rest without finish zones loses below the score", false, false, false, false, true, 0,
       Decision::Lose},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
  // tells which one failed.
  for (const LevelDecisionCase& c : cases) {
    EXPECT_EQ(LevelManager::Decide(c.moving, c.pastLimit, c.inFail, c.hasFinishZones, c.inFinish, c.score,
                                   minScore),
              c.expected)
        << c.name;
  }
}

// Adds nothing to the shared fixture but a suite name. Tests that need another frame length have a
// fixture of their own, since that is set by an override.
class LevelManagerTest : public pftest::LevelTest {};

// The thresholds are inclusive: 1999 points give one star and 2000 give two. The winning score of
// 5000 is never reached here, which shows that stars don't depend on winning.
TEST_F(LevelManagerTest, StarsCountFromTheScoreEvenBelowTheWinningScore) {
  LevelManager& level =
      MakeLevel({.winConditionMinScore = 5000, .minScore2Stars = 2000, .minScore3Stars = 3000});
  StartAndPush(level);
  struct StarStep {
    // Points added on top of the earlier steps, not a total.
    int add;
    int stars;
  };
  // Running totals: 0, 1, 1999, 2000, 2999, 3000.
  const std::vector<StarStep> steps = {{0, 0}, {1, 1}, {1998, 1}, {1, 2}, {999, 2}, {1, 3}};
  // The first step adds 0 and must still be accepted: the return value tells whether scoring is
  // open, not whether the score changed.
  for (const StarStep& step : steps) {
    ASSERT_TRUE(level.AddScore(step.add));
    EXPECT_EQ(level.GetCurrentStars(), step.stars) << "score " << level.GetScore();
  }
}

// A score of 0 earns nothing even where the thresholds are 0 (or below), and the first point
// then earns every star those thresholds give.
TEST_F(LevelManagerTest, NoScoreEarnsNoStarWhateverTheThresholds) {
  // Thresholds for two and three stars, and the stars expected once the score is 1.
  struct Case {
    int two;
    int three;
    int starsAtOnePoint;
  };
  // With {0, 5000} a single point passes the two-star threshold but not the other, so it gives 2.
  // With {2000, 3000} it passes neither and gives the one star that any score above 0 earns.
  const std::vector<Case> cases = {{0, 0, 3}, {0, 5000, 2}, {-10, -5, 3}, {2000, 3000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.two) + " / " + std::to_string(c.three));
    LevelManager& level =
        MakeLevel({.winConditionMinScore = 0, .minScore2Stars = c.two, .minScore3Stars = c.three});
    // Checked both before and after the push, as thresholds of 0 or below would already be met by
    // a score of 0 if that score were not ruled out first.
    EXPECT_EQ(level.GetCurrentStars(), 0) << "before the push";
    StartAndPush(level);
    EXPECT_EQ(level.GetCurrentStars(), 0) << "pushed, nothing scored";
    ASSERT_TRUE(level.AddScore(1));
    EXPECT_EQ(level.GetCurrentStars(), c.starsAtOnePoint);
    // The next case's level takes the same place.
    engine::Destroy(&level.GetGameObject());
    // Lets the engine finish removing the old level before the loop builds the next one.
    RunFrames(1);
  }
}

// ---- Score gating ----

TEST_F(LevelManagerTest, ScoreCountsOnlyWhilePlayingAfterThePush) {
  // With a minimum of 0 the score can't stand in the way of a win, so the level is sure to leave
  // Playing once it may decide.
  LevelManager& level = MakeLevel({.winConditionMinScore = 0});
  EXPECT_FALSE(level.AddScore(500)) << "before the start";
  level.StartGameplay();
  // Having an arrow in place isn't enough to open scoring; only the push does that.
  ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre()));
  EXPECT_FALSE(level.AddScore(500)) << "before the push";
  EXPECT_EQ(level.GetScore(), 0);

  ASSERT_TRUE(level.PushCharacter());
  EXPECT_TRUE(level.AddScore(500));
  EXPECT_EQ(level.GetScore(), 500);
  // The animator's target jumps to the new score at once, without a frame being run, whatever
  // number it is showing by then.
  EXPECT_EQ(level.GetScoreNumberAnimator().GetTargetValue(), 500.0);

  // Decided after the minimum time: at rest without finish zones and above a zero minimum score.
  const float minTime = LevelManager::Data().m_winConditionMinTimeSinceCharacterFall;
  // Turns the minimum time into frames of 0.02 s. The cast drops any fraction, and the five extra
  // frames cover that and the frame in which the decision is made.
  RunFrames(static_cast<int>(minTime / 0.02f) + 5);
  ASSERT_NE(level.State(), LevelState::Playing);
  // Read again instead of expecting 500, so that points scored by the fall during those frames
  // can't upset the check.
  const int decided = level.GetScore();
  EXPECT_FALSE(level.AddScore(500)) << "after the result";
  EXPECT_EQ(level.GetScore(), decided);
}

// 333 points times 1.5 are 499.5 and count as 499. Two more points give exactly 3, which makes
// 502.
TEST_F(LevelManagerTest, TheEquippedSkinsMultiplierIsRoundedDown) {
  SkinSave().character = 2;  // multiplier 1.5
  LevelManager& level = MakeLevel();
  StartAndPush(level);
  ASSERT_TRUE(level.AddScore(333));
  EXPECT_EQ(level.GetScore(), 499);
  ASSERT_TRUE(level.AddScore(2));
  EXPECT_EQ(level.GetScore(), 502);
}

// ---- Push power ----

class LevelPushPowerTest : public pftest::LevelTest {
 protected:
  // 0.03 s frames: from 0.5 the swing reaches 0.98 and would overshoot to 1.01.
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.03; }
};

// The power moves by 0.03 a frame here, so 16 frames take it from 0.5 to 0.98 and the 17th would
// pass 1. That uneven fit is what makes the clamp visible.
TEST_F(LevelPushPowerTest, SwingReflectsAtTheEndsAndClampsAnOvershoot) {
  LevelManager& level = MakeLevel();
  // The swing starts in the middle, so the first force is the mean of the smallest and the
  // largest.
  EXPECT_FLOAT_EQ(level.GetPushForcePercent(), 0.5f);
  const game::GameManagerData& data = LevelManager::Data();
  EXPECT_FLOAT_EQ(level.GetPushForce(), (data.m_minForcePushCharacter + data.m_maxForcePushCharacter) / 2.0f);

  std::vector<float> seen;
  // 120 frames are enough for both ends: 17 up to the top, then 34 down to the bottom, with plenty
  // left to see it rise again.
  for (int i = 0; i < 120; ++i) {
    RunFrames(1);
    seen.push_back(level.GetPushForcePercent());
    ASSERT_GE(seen.back(), 0.0f);
    ASSERT_LE(seen.back(), 1.0f);
    EXPECT_FLOAT_EQ(level.GetPushForce(), engine::Mathf::Lerp(data.m_minForcePushCharacter,
                                                              data.m_maxForcePushCharacter, seen.back()));
  }
  // The top: 0.98 -> clamped to exactly 1 (not carried over to 0.99) -> back down by one step.
  auto top = std::find(seen.begin(), seen.end(), 1.0f);
  // Both ends are ruled out because the lines below read the neighbours of this entry.
  ASSERT_NE(top, seen.end());
  ASSERT_NE(top, seen.begin());
  EXPECT_NEAR(*(top - 1), 0.98f, 1e-4f);
  EXPECT_NEAR(*(top + 1), 0.97f, 1e-4f);
  // The bottom: clamped to exactly 0, then up again.
  auto bottom = std::find(top, seen.end(), 0.0f);
  // The search began at the top, whose value is 1, so an entry before the bottom is certain to
  // exist. It is about 0.01, as 33 steps of 0.03 lead down from 1.
  ASSERT_NE(bottom, seen.end());
  EXPECT_GT(*(bottom + 1), 0.0f);
  EXPECT_LT(*(bottom - 1), 0.05f);
}

TEST_F(LevelManagerTest, PushGoesIntoTheBodyWithThePowerOfThatMoment) {
  LevelManager& level = MakeLevel();
  // Moves the power away from its starting 0.5, so a push that used the starting value would be
  // noticed.
  RunFrames(7);
  StartAndAim(level);
  const engine::RaycastHit hit = level.GetSelectedHit();
  ASSERT_NE(hit.rigidbody.Get(), nullptr);
  EXPECT_EQ(hit.rigidbody->GetName(), "Torso");
  EXPECT_LT(hit.normal.z, -0.99f) << "the camera looks along +z at the torso's front";
  // Read with no frame between this and the push; a frame would move the swing on and the two
  // forces would differ.
  const float force = level.GetPushForce();
  engine::Rigidbody* torso = hit.rigidbody.Get();
  // Until the push the body is held in place, so the speed measured at the end comes from the push
  // and not from an earlier fall.
  ASSERT_TRUE(torso->GetIsKinematic());

  ASSERT_TRUE(level.PushCharacter());
  EXPECT_EQ(level.GetPlayerInputState(), PlayerInputState::ControlCharacterFall);
  EXPECT_FALSE(torso->GetIsKinematic()) << "the push makes the ragdoll limp";
  EXPECT_FALSE(level.IsAbleToPushCharacter());
  EXPECT_FALSE(level.PushCharacter()) << "only one push";
  // The push changes the input state and the body at once, while the arrow and the speed are
  // looked at after one frame.
  RunFrames(1);
  EXPECT_EQ(level.GetArrow(), nullptr);
  // Impulse J = force along +z (against the normal) on a 2 kg body.
  EXPECT_NEAR(torso->GetVelocity().z, force / 2.0f, 0.05f * force);
}

// A push needs both the start and an arrow. A refused push returns false and leaves the input
// state at aiming, so the player can still go on to aim.
TEST_F(LevelManagerTest, PushButtonsWaitForTheStartAndTheArrow) {
  LevelManager& level = MakeLevel();
  EXPECT_FALSE(level.IsAbleToPushCharacter());
  EXPECT_FALSE(level.PushCharacter());
  level.StartGameplay();
  EXPECT_EQ(level.State(), LevelState::Playing);
  EXPECT_FALSE(level.IsAbleToPushCharacter()) << "no arrow yet";
  EXPECT_FALSE(level.PushCharacter());
  EXPECT_EQ(level.GetPlayerInputState(), PlayerInputState::ControlForcePosition);
  ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre()));
  EXPECT_TRUE(level.IsAbleToPushCharacter());
}

// ---- Aiming ----

TEST_F(LevelManagerTest, APressOnTheRagdollAimsAndTheArrowStaysWhereItWasLastPlaced) {
  // Aim takes the screen point, whether the press began in this frame, and whether it is still
  // held. Control is decided when the press begins, so a drag that reaches the ragdoll later can't
  // take it.
  LevelManager& level = MakeLevel();
  RunFrames(1);
  // A press beside the ragdoll never takes control, even dragged over it.
  level.Aim({100.0f, 100.0f, 0.0f}, true, true);
  EXPECT_FALSE(level.IsControllingArrow());
  level.Aim(ScreenCentre(), false, true);
  EXPECT_FALSE(level.IsControllingArrow());
  EXPECT_EQ(level.GetArrow(), nullptr);

  level.Aim(ScreenCentre(), true, true);
  ASSERT_TRUE(level.IsControllingArrow());
  ASSERT_NE(level.GetArrow(), nullptr);
  const engine::Vector3 placed = level.GetArrow()->GetPosition();
  // The arrow sits on the surface point that was hit, which is also the hit a later push uses.
  EXPECT_NEAR((placed - level.GetSelectedHit().point).Magnitude(), 0.0f, 1e-5f);
  // The arrow looks along the surface normal, away from the body.
  EXPECT_LT(level.GetArrow()->Forward().z, -0.99f);

  // Dragged off the ragdoll it keeps control but stays put; lifting the finger keeps it too.
  level.Aim({100.0f, 100.0f, 0.0f}, false, true);
  EXPECT_TRUE(level.IsControllingArrow());
  level.Aim({100.0f, 100.0f, 0.0f}, false, false);
  // Lifting the finger ends control but not the aim: the arrow remains, and with it the chance to
  // push.
  EXPECT_FALSE(level.IsControllingArrow());
  ASSERT_NE(level.GetArrow(), nullptr);
  EXPECT_EQ(level.GetArrow()->GetPosition(), placed);
  EXPECT_EQ(level.GetArrowSkinIndex(), 1);
}

// ---- Respawns and skin swaps ----

TEST_F(LevelManagerTest, ASkinChangeRespawnClearsTheSelectedHitAndTheArrow) {
  SkinSave().character = 2;  // an active-ragdoll character, alive until the push
  LevelManager& level = MakeLevel();
  StartAndAim(level);
  ASSERT_NE(level.GetSelectedHit().rigidbody.Get(), nullptr);
  // Kept only to compare addresses. The old character may be gone after the respawn, so it must
  // not be read through this pointer.
  game::Player* before = level.GetPlayer();

  // The level isn't told about the change; it notices the new value in the save while frames run.
  SkinSave().character = 0;
  RunFrames(2);
  ASSERT_NE(level.GetPlayer(), nullptr);
  EXPECT_NE(level.GetPlayer(), before);
  EXPECT_EQ(level.GetCharacterSkinIndex(), 0);
  EXPECT_EQ(level.GetArrow(), nullptr);
  // The hit belongs to the replaced character. It has to go along with the arrow, or a push could
  // aim at a body that no longer exists.
  EXPECT_TRUE(level.GetSelectedHit().rigidbody.IsEmpty());
  EXPECT_TRUE(level.GetSelectedHit().collider.IsEmpty());
  EXPECT_FALSE(level.IsAbleToPushCharacter());
  EXPECT_FALSE(level.PushCharacter());
  EXPECT_EQ(level.GetPlayerInputState(), PlayerInputState::ControlForcePosition);

  // Aiming again at the new character works as before.
  ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre()));
  EXPECT_TRUE(level.PushCharacter());
}

// The arrow alone doesn't permit a push: the hit body must still exist. The refusal keeps both the
// arrow and the aiming state.
TEST_F(LevelManagerTest, APushAtABodyThatIsGoneDoesNothing) {
  LevelManager& level = MakeLevel();
  StartAndAim(level);
  engine::Destroy(&level.GetSelectedHit().rigidbody->GetGameObject());
  RunFrames(1);
  ASSERT_NE(level.GetArrow(), nullptr);
  EXPECT_FALSE(level.PushCharacter());
  EXPECT_EQ(level.GetPlayerInputState(), PlayerInputState::ControlForcePosition);
  EXPECT_NE(level.GetArrow(), nullptr) << "nothing at all happens";
}

TEST_F(LevelManagerTest, SkinChangeRespawnsOnlyCharactersThatCanStillBeChanged) {
  // One way for a character to meet a skin change: what it is, whether it was pushed already, and
  // whether a new one must appear.
  struct RespawnCase {
    const char* name;
    int startSkin;
    LevelInputType inputType;
    bool pushFirst;
    bool respawns;
  };
  // Only an active ragdoll that was killed in a default level stays as it is. In a release level
  // it is limp from the outset, so being dead doesn't block the swap there.
  const std::vector<RespawnCase> cases = {
      {"a ragdoll-component character before the start", 0, LevelInputType::Default, false, true},
      {"a ragdoll-component character after the push", 0, LevelInputType::Default, true, true},
      {"a living active ragdoll", 2, LevelInputType::Default, false, true},
      {"a killed active ragdoll in a default level", 2, LevelInputType::Default, true, false},
      {"a killed active ragdoll in a release level", 2, LevelInputType::ClickToEject, true, true},
  };
  for (const RespawnCase& c : cases) {
    // Gives each case a fresh engine and save. The calls stay balanced, as the framework's own
    // SetUp came before the loop and its TearDown follows it.
    TearDown();
    SetUp();
    SkinSave().character = c.startSkin;
    LevelManager& level =
        MakeLevel({.inputType = c.inputType, .holdingJoint = c.inputType != LevelInputType::Default});
    if (c.pushFirst) {
      level.StartGameplay();
      if (c.inputType == LevelInputType::Default) {
        ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre())) << c.name;
      } else {
        // A held character is made limp at spawning.
        level.KillPlayerRagdoll();
      }
      ASSERT_TRUE(level.PushCharacter()) << c.name;
    }
    const game::Player* before = level.GetPlayer();
    // Picks a skin that differs from the starting one in each case: 0 changes to 4, and 2 changes
    // to 0.
    SkinSave().character = c.startSkin == 0 ? 4 : 0;
    RunFrames(1);
    // The character and the recorded skin index must agree. A level that kept its character but
    // stored the new index would fail on the next line.
    EXPECT_EQ(level.GetPlayer() != before, c.respawns) << c.name;
    EXPECT_EQ(level.GetCharacterSkinIndex() != c.startSkin, c.respawns) << c.name;
  }
}

TEST_F(LevelManagerTest, ArrowSkinSwapKeepsThePlaceOfTheArrow) {
  LevelManager& level = MakeLevel();
  StartAndAim(level);
  engine::Transform* old = level.GetArrow();
  const engine::Vector3 position = old->GetPosition();
  // Place and rotation are copied before the swap, because the old arrow may not outlive it.
  const engine::Quaternion rotation = old->GetRotation();
  SkinSave().arrow = 3;
  RunFrames(1);
  engine::Transform* swapped = level.GetArrow();
  ASSERT_NE(swapped, nullptr);
  EXPECT_NE(swapped, old);
  EXPECT_EQ(swapped->GetName(), "ArrowGold(Clone)");
  EXPECT_EQ(swapped->GetPosition(), position);
  // The absolute value is needed because a quaternion and its negative describe the same rotation;
  // a dot product near 1 or -1 means equal.
  EXPECT_GT(std::abs(engine::Quaternion::Dot(swapped->GetRotation(), rotation)), 0.9999f);
  EXPECT_EQ(level.GetArrowSkinIndex(), 3);
  // A second frame with the save unchanged must keep the same arrow, which shows that it is
  // swapped once and not in every frame.
  RunFrames(1);
  EXPECT_EQ(level.GetArrow(), swapped);
}

// ---- Holding joints ----

TEST_F(LevelManagerTest, AHeldCharacterHangsLimpFromTheJointUntilReleased) {
  SkinSave().character = 2;
  LevelManager& level = MakeLevel({.inputType = LevelInputType::ClickToEject, .holdingJoint = true});
  game::Player* player = level.GetPlayer();
  ASSERT_NE(player, nullptr);
  // The level stores the joint under a more general type, and the angular motions checked below
  // need the concrete one.
  auto* joint = dynamic_cast<engine::ConfigurableJoint*>(level.m_playerJoint.Get());
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->GetConnectedBody(), player->m_connectAnchor.Get());
  engine::ActiveRagdoll* controller = player->m_activeRagdoll.Get();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->IsAlive());
  // Without pin weight nothing pulls the body towards its animated pose, while the halved muscle
  // weight keeps some tension in the limbs.
  EXPECT_EQ(controller->m_pinWeight, 0.0f);
  EXPECT_EQ(controller->m_muscleWeight, 0.5f);
  // Rotation is free at first, so the character can settle on the joint before it is locked.
  EXPECT_EQ(joint->GetAngularXMotion(), engine::JointMotion::Free);

  // Locked once the connect delay (0.1 s) has passed.
  RunFrames(7);
  EXPECT_EQ(joint->GetAngularXMotion(), engine::JointMotion::Locked);
  EXPECT_EQ(joint->GetAngularYMotion(), engine::JointMotion::Locked);
  EXPECT_EQ(joint->GetAngularZMotion(), engine::JointMotion::Locked);
  EXPECT_TRUE(level.IsAbleToPushCharacter() == false) << "not before the start";

  // No aiming follows: in a release level the push lets go of the joint instead of striking a
  // chosen point.
  level.StartGameplay();
  EXPECT_TRUE(level.IsAbleToPushCharacter()) << "a release level needs no arrow";
  ASSERT_TRUE(level.PushCharacter());
  RunFrames(1);
  EXPECT_EQ(level.m_playerJoint.Get(), nullptr) << "the joint is gone";
}

TEST_F(LevelManagerTest, AHeldCharacterWithoutAnAnchorIsReportedAndLeftUnconnected) {
  // This skin's character has no anchor. The level is still built, with its joint connected to
  // nothing and an error in the log.
  SkinSave().character = 4;
  LevelManager& level = MakeLevel({.inputType = LevelInputType::ClickToEject, .holdingJoint = true});
  EXPECT_EQ(level.m_playerJoint->GetConnectedBody(), nullptr);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "Loose(Clone) Has no connection anchor defined!"));
}

TEST_F(LevelManagerTest, AVehicleLevelSeatsTheFeetAndThrowsTheCharacterOut) {
  // Created before the level, so it is there to record the sounds of the push, which are compared
  // in order further down.
  auto* sounds = engine::GameObject::Create("Audio")->AddComponent<pftest::GameTestAudio>();
  LevelManager& level =
      MakeLevel({.inputType = LevelInputType::DriveVehicle, .holdingJoint = true, .footJoints = true});
  game::Player* player = level.GetPlayer();
  ASSERT_NE(player, nullptr);
  // A vehicle uses an anchor of its own, not the one a character hangs from in the eject level.
  EXPECT_EQ(level.m_playerJoint->GetConnectedBody(), player->m_connectVehicleAnchor.Get());
  ASSERT_NE(level.m_jointLegL->GetConnectedBody(), nullptr);
  EXPECT_EQ(level.m_jointLegL->GetConnectedBody()->GetName(), "Foot_L");
  ASSERT_NE(level.m_jointLegR->GetConnectedBody(), nullptr);
  EXPECT_EQ(level.m_jointLegR->GetConnectedBody()->GetName(), "Foot_R");
  EXPECT_TRUE(level.IsDrivingVehicle());
  RunFrames(1);
  game::GameCamera* camera = level.GetGameCamera();
  ASSERT_NE(camera, nullptr);
  // While driving, the camera keeps its x position and rotation. The push lifts both locks at once
  // and turns the camera to the character, without waiting for a frame.
  EXPECT_TRUE(camera->IsCreated());
  EXPECT_TRUE(camera->XPositionLocked());
  EXPECT_TRUE(camera->RotationLocked());

  level.StartGameplay();
  ASSERT_TRUE(level.PushCharacter());
  EXPECT_FALSE(level.IsDrivingVehicle());
  EXPECT_FALSE(camera->XPositionLocked());
  EXPECT_FALSE(camera->RotationLocked());
  EXPECT_TRUE(camera->TargetIsPlayer());
  EXPECT_EQ(sounds->Take(), (std::vector<std::string>{"push", "crash"}));
  RunFrames(1);
  // All three joints must go. One left behind would hold the character to the seat while it is
  // thrown.
  EXPECT_EQ(level.m_playerJoint.Get(), nullptr);
  EXPECT_EQ(level.m_jointLegL.Get(), nullptr);
  EXPECT_EQ(level.m_jointLegR.Get(), nullptr);
  EXPECT_GT(player->m_connectVehicleAnchor->GetVelocity().y, 0.0f) << "thrown up out of the seat";
}

// ---- Result and callbacks ----

TEST_F(LevelManagerTest, NothingIsDecidedBeforeTheMinimumTimeEvenBelowTheKillHeight) {
  // The character starts far down and the score needed is 0, so the elapsed time is the only thing
  // that can still hold back a result.
  LevelManager& level = MakeLevel({.winConditionMinScore = 0, .spawnY = -20.0f});
  std::vector<std::string> calls;
  // Registered before the start, or the first call would be missed. The level is passed along as
  // the owner of each callback.
  LevelManager::OnGameplayStart().Add(&level,
                                      [&](int index) { calls.push_back("start " + std::to_string(index)); });
  LevelManager::OnLevelCompleted().Add(&level,
                                       [&](int index) { calls.push_back("won " + std::to_string(index)); });
  LevelManager::OnLevelFailed().Add(&level,
                                    [&](int index) { calls.push_back("lost " + std::to_string(index)); });
  StartAndPush(level);
  const float minTime = LevelManager::Data().m_winConditionMinTimeSinceCharacterFall;
  // Stops two frames short of the minimum time. The four frames that follow cross it, which pins
  // the decision to a narrow window.
  RunFrames(static_cast<int>(minTime / 0.02f) - 2);
  EXPECT_EQ(level.State(), LevelState::Playing);
  RunFrames(4);
  // Falling below the kill height without finish zones, with the (zero) score reached: won.
  EXPECT_EQ(level.State(), LevelState::Won);
  // More frames after the result show that it is reported once and not repeated. The -1 is the
  // index this test level passes to its callbacks.
  RunFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"start -1", "won -1"}));
}

TEST_F(LevelManagerTest, AStillCharacterBelowTheWinningScoreLoses) {
  LevelManager& level = MakeLevel({.winConditionMinScore = 100000});
  // Kept still: the push happens, the bodies are held in place.
  StartAndPush(level);
  // Must come after the push, which makes the bodies move freely again. Held still, the character
  // counts as at rest, and without finish zones the score decides: too low for 100000, so it
  // loses.
  for (const engine::Ref<engine::Rigidbody>& body : level.GetPlayer()->Rigidbodies()) {
    body->SetIsKinematic(true);
  }
  const float minTime = LevelManager::Data().m_winConditionMinTimeSinceCharacterFall;
  RunFrames(static_cast<int>(minTime / 0.02f) + 3);
  EXPECT_EQ(level.State(), LevelState::Lost);
}

TEST_F(LevelManagerTest, CameraTargetIsTheRagdollRoot) {
  LevelManager& level = MakeLevel();
  engine::Vector3 offset;
  engine::Transform* target = level.GetPlayerCameraTarget({0.0f, 3.0f, -4.0f}, offset);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetName(), "Torso");
  // The given position comes back relative to the target: the height of 3 becomes 2, while the -4
  // along z stays.
  EXPECT_NEAR(offset.y, 2.0f, 1e-5f);
  EXPECT_NEAR(offset.z, -4.0f, 1e-5f);

  engine::Destroy(&level.GetPlayer()->GetGameObject());
  RunFrames(1);
  // Filled with ones first, so the zero expected below proves that the method resets the offset
  // when there is no player.
  offset = {1.0f, 1.0f, 1.0f};
  EXPECT_EQ(level.GetPlayerCameraTarget({0.0f, 3.0f, -4.0f}, offset), nullptr);
  EXPECT_EQ(offset, engine::Vector3::Zero());
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "Player could not be found, camera target null!"));
}

}  // namespace
