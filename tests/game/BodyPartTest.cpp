/*
 * Hits body parts with OnImpact at chosen speeds and checks the impact class, score, events,
 * sounds, break cooldown and hurt tint, then lets the ragdoll fall to check ground contact and air
 * time. An impact scores between the push and the level's result, so tests that count points push
 * the character first. RunFrames advances 0.02 s a frame, which turns frame counts into durations.
 * Air time goes into the same level score as impacts, so the tests compare differences or take the
 * air time off.
 */
#include "game/BodyPart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManagerData.h"
#include "game/GroundChecker.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "tests/game/LevelTestSupport.h"
#include "tests/game/support/GameTestAudio.h"

namespace {

using game::BodyPart;
using game::LevelManager;
using Impact = game::BodyPart::ImpactClass;

/// Records scored impacts and breaks while it lives.
class BodyPartTestLog {
 public:
  // Both handlers write through the captured pointer, so the log must stay in place and alive for
  // as long as impacts can be scored.
  explicit BodyPartTestLog(const engine::Object* owner) {
    BodyPart::OnImpactScored().Add(owner, [this](const BodyPart& part, Impact impact, float /*speed*/) {
      // The class value is used as an index, so the names must follow the order of the enum: value
      // 2 on the torso is logged as "Torso break".
      static const char* const kNames[] = {"low", "medium", "break"};
      lines.push_back(part.GetName() + " " + kNames[static_cast<int>(impact)]);
    });
    BodyPart::OnBodyPartBroken().Add(owner, [this](const game::Event_BodyPartBroken& broken) {
      lines.push_back("broken " + broken.name);
    });
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
  std::vector<std::string> lines;
};

class BodyPartTest : public pftest::LevelTest {
 protected:
  // Longer than the break cooldown (0.1 s).
  void WaitOutCooldown() { RunFrames(6); }
};

TEST_F(BodyPartTest, ImpactClassesUseStrictThresholds) {
  struct ImpactCase {
    float speed;
    int score;
    std::vector<std::string> lines;
  };
  // Defaults: low above 0, medium above 3, break above 7.
  const std::vector<ImpactCase> cases = {
      {0.0f, 0, {}},
      {0.01f, 500, {"Torso low"}},
      {3.0f, 500, {"Torso low"}},
      {3.01f, 1000, {"Torso medium"}},
      {7.0f, 1000, {"Torso medium"}},
      {7.01f, 1500, {"broken torso", "Torso break"}},
  };
  LevelManager& level = MakeLevel();
  StartAndPush(level);
  BodyPartTestLog log(&level);
  BodyPart* torso = Part("Torso");
  ASSERT_NE(torso, nullptr);
  for (const ImpactCase& c : cases) {
    WaitOutCooldown();
    log.Take();
    // Read after the wait, so that air time scored during those frames stays out of the
    // difference. No frame runs between this and the second reading.
    const int before = level.GetScore();
    torso->OnImpact(c.speed);
    EXPECT_EQ(level.GetScore() - before, c.score) << "speed " << c.speed;
    EXPECT_EQ(log.Take(), c.lines) << "speed " << c.speed;
  }
}

TEST_F(BodyPartTest, ThePushAndScoredImpactsPlayTheirSounds) {
  auto* sounds = engine::GameObject::Create("Audio")->AddComponent<pftest::GameTestAudio>();
  LevelManager& level = MakeLevel();
  BodyPart* torso = Part("Torso");
  torso->OnImpact(8.0f);  // before the start: silent
  StartAndAim(level);
  EXPECT_TRUE(sounds->Take().empty());
  ASSERT_TRUE(level.PushCharacter());
  torso->OnImpact(1.0f);
  torso->OnImpact(5.0f);
  torso->OnImpact(8.0f);
  EXPECT_EQ(sounds->Take(), (std::vector<std::string>{"push", "bodypart_hurt_low 0.5",
                                                      "bodypart_hurt_medium 0.5", "bodypart_break 0.5"}));
}

TEST_F(BodyPartTest, AStrongHitDuringTheBreakCooldownScoresAsMedium) {
  LevelManager& level = MakeLevel();
  StartAndPush(level);
  BodyPartTestLog log(&level);
  BodyPart* foot = Part("Foot_L");
  ASSERT_NE(foot, nullptr);
  foot->OnImpact(9.0f);
  EXPECT_FALSE(foot->CanBeBroken());
  foot->OnImpact(9.0f);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"broken foot_l", "Foot_L break", "Foot_L medium"}))
      << "the event carries the lower-case name";
  RunFrames(4);  // 0.08 s: still cooling down
  // A strong hit scored as medium does not start the cooldown again: two frames later 0.12 s have
  // passed since the break but only 0.04 s since this hit, and the foot can break once more.
  foot->OnImpact(9.0f);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"Foot_L medium"}));
  RunFrames(2);  // past 0.1 s
  EXPECT_TRUE(foot->CanBeBroken());
  foot->OnImpact(9.0f);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"broken foot_l", "Foot_L break"}));
  // The level score includes the air-time points, so they are subtracted to leave the four
  // impacts, 5000 in all. This needs the character still in the air, as landing sets the air-time
  // counter back to zero.
  EXPECT_EQ(level.GetScore() - level.GetAirTimeTextAnimator().GetTargetValue(), 1500 + 1000 + 1000 + 1500)
      << "impacts plus the air time ticked meanwhile";
}

TEST_F(BodyPartTest, ImpactsOutsideTheFallTintButScoreNothing) {
  LevelManager& level = MakeLevel({.winConditionMinScore = 0});
  BodyPartTestLog log(&level);
  BodyPart* torso = Part("Torso");
  ASSERT_NE(torso, nullptr);

  torso->OnImpact(8.0f);  // before the start
  level.StartGameplay();
  ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre()));
  torso->OnImpact(8.0f);  // before the push
  EXPECT_EQ(level.GetScore(), 0);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_TRUE(torso->CanBeBroken()) << "a break that did not score does not start the cooldown";
  // The hurt fraction is the speed divided by 10: 8 gives 0.8, and the stronger 9.5 after the
  // result raises it to 0.95.
  EXPECT_FLOAT_EQ(torso->GetPercentage(), 0.8f) << "the tint follows every impact";

  ASSERT_TRUE(level.PushCharacter());
  const float minTime = LevelManager::Data().m_winConditionMinTimeSinceCharacterFall;
  // With a minimum score of 0 the level is won once the required time has passed; the five extra
  // frames cover what the cast cuts off.
  RunFrames(static_cast<int>(minTime / 0.02f) + 5);
  ASSERT_EQ(level.State(), game::LevelState::Won);
  const int decided = level.GetScore();
  torso->OnImpact(9.5f);  // after the result
  EXPECT_EQ(level.GetScore(), decided);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_FLOAT_EQ(torso->GetPercentage(), 0.95f);
}

TEST_F(BodyPartTest, TintRestartsOnlyOnAStrongerHitAndFadesBack) {
  MakeLevel();
  BodyPart* torso = Part("Torso");
  ASSERT_NE(torso, nullptr);
  engine::Material* material = torso->GetMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetName(), "Torso_Mat (Instance)");
  const engine::Color base = torso->GetDefaultColor();
  const engine::Color hurt = LevelManager::Data().m_bodyPartHurtColor;
  // The tint is the hurt fraction, scaled down as the timer runs. After 10 frames of a one-second
  // fade, a hit of speed 5 gives (1 - 0.2) x 0.5 = 0.4 of the way from base to hurt.
  auto expected = [&](float fraction) {
    return engine::Color::Lerp(base, hurt, (1.0f - torso->GetTimer().Progress()) * fraction);
  };
  auto near = [](const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
  };

  RunFrames(1);
  EXPECT_TRUE(near(material->GetColor(), base)) << "no tint before the first impact";
  torso->OnImpact(5.0f);
  RunFrames(10);
  EXPECT_NEAR(torso->GetTimer().TimeSpent(), 0.2f, 1e-4f);
  EXPECT_TRUE(near(material->GetColor(), expected(0.5f)));

  torso->OnImpact(3.0f);  // weaker: the fade goes on
  RunFrames(1);
  EXPECT_NEAR(torso->GetTimer().TimeSpent(), 0.22f, 1e-4f);
  EXPECT_FLOAT_EQ(torso->GetPercentage(), 0.5f);

  torso->OnImpact(8.0f);  // stronger: starts over
  RunFrames(1);
  EXPECT_NEAR(torso->GetTimer().TimeSpent(), 0.02f, 1e-4f);
  EXPECT_FLOAT_EQ(torso->GetPercentage(), 0.8f);
  EXPECT_TRUE(near(material->GetColor(), expected(0.8f)));

  RunFrames(60);
  EXPECT_TRUE(near(material->GetColor(), base)) << "faded back after the hurt duration";
  EXPECT_FLOAT_EQ(torso->GetPercentage(), 0.8f) << "the strongest fraction is kept";
}

TEST_F(BodyPartTest, AHurtFractionAboveOneKeepsTheFullColourUntilItFadesBelowOne) {
  MakeLevel();
  BodyPart* torso = Part("Torso");
  ASSERT_NE(torso, nullptr);
  const engine::Color hurt = LevelManager::Data().m_bodyPartHurtColor;
  torso->OnImpact(20.0f);  // fraction 2: full colour for the first half of the fade
  RunFrames(20);           // 0.4 s of 1 s
  // The blend is (1 - 0.4) x 2 = 1.2, and Lerp holds it at 1, so the colour matches exactly. At
  // 0.6 s it is 0.8 and the tint has begun to fade.
  EXPECT_EQ(torso->GetMaterial()->GetColor(), hurt);
  RunFrames(10);  // 0.6 s
  EXPECT_LT(torso->GetMaterial()->GetColor().r - torso->GetDefaultColor().r,
            hurt.r - torso->GetDefaultColor().r - 0.01f);
}

TEST_F(BodyPartTest, ABodyPartWithoutItsMaterialIsReportedAndNeverTints) {
  LevelManager& level = MakeLevel();
  engine::GameObject* wing = engine::GameObject::Create("Wing");
  // Kept inactive while it is set up, so that the part wakes with its material name already in
  // place and reports that name.
  wing->SetActive(false);
  wing->GetTransform().SetParent(&level.GetPlayer()->GetTransform());
  wing->AddComponent<BodyPart>()->m_materialName = "Wing";
  wing->SetActive(true);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "material name not found: 'Wing'"));
  BodyPart* part = wing->GetComponent<BodyPart>();
  EXPECT_EQ(part->GetMaterial(), nullptr);
  part->OnImpact(5.0f);
  RunFrames(2);  // tinting nothing is harmless
  EXPECT_FLOAT_EQ(part->GetPercentage(), 0.5f);
}

// ---- Ground contacts and air time ----

class GroundCheckerTest : public pftest::LevelTest {
 protected:
  // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0, the height that the
  // resting check compares with.
  engine::GameObject* MakeGround(const char* layer) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer(layer));
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    return ground;
  }
};

TEST_F(GroundCheckerTest, OnlyDefaultLayerContactsCountAsGround) {
  struct GroundCase {
    const char* layer;
    bool grounded;
  };
  for (const GroundCase& c : {GroundCase{"Default", true}, GroundCase{"Ragdoll", false}}) {
    // Each layer needs a fresh engine, so the fixture is taken down and set up again within the
    // test. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    MakeGround(c.layer);
    LevelManager& level = MakeLevel({.winConditionMinScore = 1000000, .spawnY = 1.0f});
    StartAndPush(level);
    RunFrames(60);
    const game::Player* player = level.GetPlayer();
    game::GroundChecker* foot = Part("Foot_L")->GetGroundChecker();
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->GetGroundLayer(), 0);
    // A root above 0 shows that the ground holds the body up on both layers, so a foot that is not
    // grounded comes from the layer and not from falling through.
    EXPECT_GT(player->m_ragdollRoot->GetPosition().y, 0.0f) << c.layer << ": resting on the ground";
    EXPECT_EQ(foot->IsGrounded(), c.grounded) << c.layer;
    EXPECT_EQ(player->IsInAir(), !c.grounded) << c.layer;
  }
}

TEST_F(GroundCheckerTest, AirTimeTicksWhileNoPartTouchesTheGroundAndHidesOnLanding) {
  MakeGround("Default");
  LevelManager& level = MakeLevel({.winConditionMinScore = 1000000, .spawnY = 6.0f});
  StartAndPush(level);
  const int perTick = LevelManager::Data().m_scoreOnAirTimePerTick;
  RunFrames(10);
  // One tick per 0.02 s frame: the interval is 1/60 s.
  EXPECT_TRUE(level.GetPlayer()->IsInAir());
  // A frame gives one tick at most and the time left over is not saved up: 10 frames last 0.2 s,
  // which would otherwise hold 12 intervals of 1/60 s.
  EXPECT_EQ(level.GetScore(), 10 * perTick);
  EXPECT_EQ(level.GetAirTimeTextAnimator().GetTargetValue(), 10.0 * perTick);

  RunFrames(100);
  ASSERT_FALSE(level.GetPlayer()->IsInAir()) << "landed";
  EXPECT_EQ(level.GetAirTimeTextAnimator().GetTargetValue(), 0.0) << "the air-time counter is reset";
  for (int i = 0; i < 5; ++i) {
    const int before = level.GetScore();
    const bool grounded = !level.GetPlayer()->IsInAir();
    RunFrames(1);
    // The body may still bounce, so a frame counts only if the character was on the ground both
    // before and after it.
    if (grounded && !level.GetPlayer()->IsInAir()) {
      EXPECT_EQ(level.GetScore(), before) << "no air time on the ground";
    }
  }
}

TEST_F(GroundCheckerTest, APartWithoutGroundCheckingCountsAsGroundedForGood) {
  LevelManager& level = MakeLevel({.winConditionMinScore = 1000000, .spawnY = 6.0f});
  // Set before the push, so the foot counts as grounded from the start of the fall. No ground is
  // made here, which shows that one such part is enough to keep the whole player out of the air
  // and the air-time score at zero.
  Part("Foot_R")->GetGroundChecker()->m_useGroundChecker = false;
  StartAndPush(level);
  RunFrames(10);
  EXPECT_TRUE(Part("Foot_R")->GetGroundChecker()->IsGrounded());
  EXPECT_FALSE(level.GetPlayer()->IsInAir());
  EXPECT_EQ(level.GetScore(), 0);
  EXPECT_EQ(level.GetAirTimeTextAnimator().GetTargetValue(), 0.0);
}

}  // namespace
