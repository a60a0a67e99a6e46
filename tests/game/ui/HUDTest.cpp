/*
 * Checks the shipped HUD against levels the tests control: the column of broken-part icons, the
 * star marks, the buttons and keys, and the coin counter. Tests act through the level, the break
 * event, the HUD's click handlers or simulated input, and read the result from the HUD's widgets
 * and from the recorded sounds and ad requests. The icon waits are worked out from the step length
 * set in the fixture and fall just before or just after the end of a step, so timing and waits
 * must change together. The placement of star marks is also checked as a plain calculation,
 * without a scene.
 */
#include "game/ui/HUD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/BodyPart.h"
#include "game/Event_BodyPartBroken.h"
#include "game/GroundChecker.h"
#include "game/currency/CurrencyDisplayManager.h"
#include "game/currency/UICurrencyDisplay.h"
#include "game/ui/UIBrokenBodyPart.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

/// The shipped HUD over a scripted level.
class HUDTest : public pftest::GameScreensTest {
 protected:
  // With no interstitial ready, results and restarts go ahead without one; a test that wants a
  // request recorded makes one ready itself. The tuning is changed here because StartGame hands
  // this record to the controller.
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    Ads().SetReady(ads::AdKind::Interstitial, false);
    game::BrokenBodyPartUIAnim& anim = m_data->m_brokenBodyPartUIAnim;
    // The waits in the icon tests come from these numbers: a step lasts 0.5 s, or 30 frames, and
    // the oldest icon starts to fade once the column holds three.
    anim.vMove = -100.0f;
    anim.duration = 0.5f;
    anim.fadeDuration = 0.25f;
    anim.maxParts = 3;
  }
  // Raises the break event directly, so the tests need no character with real body parts in the
  // level.
  static void Break(const std::string& name) {
    game::Event_BodyPartBroken evt;
    evt.name = name;
    game::BodyPart::OnBodyPartBroken().Invoke(evt);
  }
  // Looks at the whole hierarchy: a button that is active itself but sits under a hidden parent
  // counts as not shown.
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button->GetGameObject().IsActiveInHierarchy();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->IsActiveInHierarchy(); }
  // An icon that is fading out is still counted until its step ends.
  size_t Icons() { return Hud().GetParts().size(); }
};

TEST_F(HUDTest, BreaksInOneFrameShowOneByOneAndTheThirdIconFadesOutTheOldest) {
  StartGame({{}});
  Level().StartGameplay();
  Break("Torso");
  Break("Head");
  Break("Foot_L");
  // One frame takes one break from the queue; the other two wait, so a burst of breaks enters the
  // column one step at a time.
  Frame();
  ASSERT_EQ(Icons(), 1u);
  EXPECT_EQ(Hud().GetPendingParts().size(), 2u);
  // The next icon waits for every move of the step before it.
  RunSeconds(0.45);
  EXPECT_EQ(Icons(), 1u);
  // 0.45 s is short of the 0.5 s step and 0.55 s is past it, which pins the second icon to the end
  // of the first step.
  RunSeconds(0.1);
  ASSERT_EQ(Icons(), 2u);
  RunSeconds(0.55);
  ASSERT_EQ(Icons(), 3u);
  // A copy, because the HUD's own list changes as icons leave. The references in it turn null once
  // their icon is destroyed, which is checked below.
  const std::vector<engine::Ref<game::UIBrokenBodyPart>> three = Hud().GetParts();
  const engine::Ref<game::UIBrokenBodyPart> oldest = three[0];
  // Three icons: the oldest fades out in the same step and leaves the column when it ends.
  RunSeconds(0.2);
  EXPECT_LT(oldest->m_imageIcon->GetColor().a, 1.0f);
  RunSeconds(0.35);
  EXPECT_EQ(Icons(), 2u);
  EXPECT_EQ(oldest.Get(), nullptr);
  EXPECT_EQ(Hud().GetParts(), (std::vector<engine::Ref<game::UIBrokenBodyPart>>{three[1], three[2]}));

  // Once the breaks stop the column keeps rising and empties itself step by step.
  RunSeconds(1.2);
  EXPECT_EQ(Icons(), 0u);
}

TEST_F(HUDTest, ALevelLoadClearsIconsInMidMoveAndTheirTweensNeverTouchTheNextColumn) {
  StartGame({{}});
  Level().StartGameplay();
  Break("Torso");
  Break("Head");
  Break("Hand_R");
  // The third icon enters after two steps, at about 1 s, and its own step runs to about 1.5 s.
  // This wait and the next one add up to 1.35 s, so the load below falls in the middle of that
  // step.
  RunSeconds(1.15);
  ASSERT_EQ(Icons(), 3u);
  RunSeconds(0.2);  // the oldest is fading out, everything is moving
  const std::vector<engine::Ref<game::UIBrokenBodyPart>> old = Hud().GetParts();
  for (const auto& icon : old) {
    ASSERT_TRUE(engine::Tween::IsTweening(icon->GetTransform()));
  }
  game::GameManager::GetScenePrefabManager()->Load(0);
  EXPECT_EQ(Icons(), 0u);
  EXPECT_TRUE(Hud().GetPendingParts().empty());
  // The icons go at the end of the frame, their moves at once: no completion can run any more.
  for (const auto& icon : old) {
    // The object still exists here, so the tweens can be asked about. Transform and image are
    // separate tween targets, and a stopped move says nothing about the fade.
    ASSERT_NE(icon.Get(), nullptr);
    EXPECT_FALSE(engine::Tween::IsTweening(icon->GetTransform()));
    EXPECT_FALSE(engine::Tween::IsTweening(*icon->m_imageIcon));
  }

  // A break in the new level makes a new icon while the old tweens would still be running.
  Level().StartGameplay();
  Break("Foot_R");
  Frame();
  ASSERT_EQ(Icons(), 1u);
  const engine::Ref<game::UIBrokenBodyPart> fresh = Hud().GetParts()[0];
  // The interrupted step had about 0.15 s left. Waiting 0.3 s passes the moment its completion
  // would have removed an icon, yet stays inside the first step of the new one.
  RunSeconds(0.3);
  ASSERT_NE(fresh.Get(), nullptr);
  EXPECT_EQ(Icons(), 1u);
  EXPECT_EQ(Hud().GetParts()[0], fresh);
}

TEST_F(HUDTest, BreaksOutsidePlayAreNotShown) {
  StartGame({{}});
  Break("Torso");
  Frame();
  EXPECT_EQ(Icons(), 0u);
  // The break is dropped, not queued; a queued one would turn up as soon as play began.
  EXPECT_TRUE(Hud().GetPendingParts().empty());
}

TEST_F(HUDTest, StarsSitAtTheirThresholdsAndEachPlaysItsSoundOncePerLevel) {
  StartGame({{}});
  game::HUD& hud = Hud();
  const float start = hud.m_progressBarStart->GetPosition().x;
  const float end = hud.m_progressBarEnd->GetPosition().x;
  // The bar ends at the three-star score, so the default thresholds of 10,000, 20,000 and 40,000
  // points lie at 0.25, 0.5 and 1.
  const float fractions[3] = {0.25f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hud.m_progressBarStars[static_cast<size_t>(i)]->GetPosition().x,
                start + (end - start) * fractions[i], 0.01f);
    EXPECT_NEAR(hud.m_progressBarStars[static_cast<size_t>(i)]->GetPosition().y,
                hud.m_progressBarStars[0]->GetPosition().y, 0.01f);
    EXPECT_TRUE(Shown(hud.m_progressBarStarsLocked[static_cast<size_t>(i)]));
  }
  EXPECT_EQ(hud.m_scoreToWinTxt->GetText(), "/ 10,000");
  // Empties the record, so that the lists compared below hold just the sounds made from here on.
  TakePlayed();
  Level().StartGameplay();
  Level().PushCharacter();
  // Past the first threshold of 10,000 and short of the second at 20,000: one star, and a fill of
  // 12,345 / 40,000, about 0.31.
  Level().AddScore(12345);
  RunSeconds(0.5);
  EXPECT_EQ(hud.m_textScore->GetText(), "12,345");
  EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"push", "star_received0"}));
  EXPECT_FALSE(Shown(hud.m_progressBarStarsLocked[0]));
  EXPECT_TRUE(Shown(hud.m_progressBarStarsLocked[1]));
  EXPECT_NEAR(hud.m_scoreProgressImage->GetFillAmount(), 12345.0f / 40000.0f, 1e-4f);
  // The score is still above the first threshold, so a sound tied to the score alone would play
  // again during this wait.
  RunSeconds(0.5);
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_FALSE(Shown(hud.m_airTimeParent));

  // A new level plays them again.
  game::GameManager::GetScenePrefabManager()->Load(0);
  Level().StartGameplay();
  Level().PushCharacter();
  // One gain passes all three thresholds, and the three sounds are still expected, in star order.
  Level().AddScore(50000);
  RunSeconds(0.5);
  EXPECT_EQ(TakePlayed(),
            (std::vector<std::string>{"push", "star_received0", "star_received1", "star_received2"}));
}

TEST_F(HUDTest, ButtonsFollowTheMenuAndTheInputState) {
  // A button whose window has no template stays hidden. The message box gives the settings button
  // something to open, so it can be checked.
  StartGame({{}}, [this](game::GameUIManager& ui) { ui.m_settingsPrefab = Template("ui/message_box"); });
  game::HUD& hud = Hud();
  Frame();
  EXPECT_EQ(hud.m_textLevel->GetText(), "LEVEL 1");
  EXPECT_TRUE(hud.IsMenuActive());
  EXPECT_FALSE(Shown(hud.m_buttonShowMenu));
  EXPECT_FALSE(Shown(hud.m_buttonRestartLevel));
  EXPECT_TRUE(Shown(hud.m_buttonSettings));
  EXPECT_FALSE(Shown(hud.m_enabledDuringControlForcePosition));
  // Windows this game does not have keep their buttons hidden; so does the first run's daily reward.
  EXPECT_FALSE(Shown(hud.m_buttonSkinSelection));
  EXPECT_FALSE(Shown(hud.m_buttonLevelSelection));
  EXPECT_FALSE(Shown(hud.m_buttonDailyReward));

  // The first press on the empty screen is what takes the level from the menu into play.
  hud.OnNothingDown();
  Frame();
  EXPECT_EQ(Level().State(), game::LevelState::Playing);
  EXPECT_FALSE(hud.IsMenuActive());
  EXPECT_TRUE(Shown(hud.m_buttonShowMenu));
  EXPECT_FALSE(Shown(hud.m_buttonSettings));
  EXPECT_TRUE(Shown(hud.m_enabledDuringControlForcePosition));
  EXPECT_TRUE(hud.m_enabledIfInputTypeClickToEject[0]->IsActiveSelf());
  EXPECT_FALSE(hud.m_enabledIfInputTypeDefault[0]->IsActiveSelf());

  hud.OnClickedPushCharacter();
  Frame();
  EXPECT_EQ(Level().GetPlayerInputState(), game::PlayerInputState::ControlCharacterFall);
  EXPECT_TRUE(Shown(hud.m_buttonRestartLevel));
  EXPECT_FALSE(Shown(hud.m_buttonShowMenu));
  EXPECT_FALSE(Shown(hud.m_buttonSettings));
  EXPECT_FALSE(Shown(hud.m_enabledDuringControlForcePosition));
  EXPECT_TRUE(hud.IsCameraTutorialShown());
  // A drag past the tuned distance dismisses the camera hint.
  Input().Down(600, 300);
  Frame();
  // 6 pixels from the press point leave the hint up and 15 dismiss it. A tuned distance outside
  // that range needs new coordinates here.
  Input().Move(606, 300);
  Frame();
  EXPECT_TRUE(hud.IsCameraTutorialShown());
  Input().Move(615, 300);
  Frame();
  EXPECT_FALSE(hud.IsCameraTutorialShown());
}

TEST_F(HUDTest, SpacePushesAndRRestartsOnlyWhenTheHudWould) {
  StartGame({{}});
  // Before play begins both keys must do nothing: the level stays in its waiting state and no
  // advertisement is asked for.
  PressKey(engine::KeyCode::Space);
  PressKey(engine::KeyCode::R);
  EXPECT_EQ(Level().State(), game::LevelState::WaitingToStart);
  EXPECT_TRUE(Ads().Requests().empty());

  Level().StartGameplay();
  // Level() returns whichever level is current, so it cannot show a reload. This reference stays
  // with the first level and turns null when that one is destroyed.
  const engine::Ref<game::LevelManager> first(&Level());
  PressKey(engine::KeyCode::Space);
  EXPECT_EQ(Level().GetPlayerInputState(), game::PlayerInputState::ControlCharacterFall);
  Ads().SetReady(ads::AdKind::Interstitial, true);
  PressKey(engine::KeyCode::R);
  EXPECT_EQ(first.Get(), nullptr);
  // The advertisement was requested but has not been finished by the test, so the restart does not
  // wait for its end.
  EXPECT_EQ(Level().State(), game::LevelState::WaitingToStart);
  EXPECT_EQ(AdPlacements(), std::vector<std::string>{"inter_hud_level_restart"});
  EXPECT_TRUE(Hud().IsMenuActive());
}

TEST_F(HUDTest, TheMenuButtonOfAReleaseLevelReloadsIt) {
  StartGame({{}});
  Hud().OnNothingDown();
  const engine::Ref<game::LevelManager> first(&Level());
  Hud().OnClickedShowMenu();
  Frame();
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(Level().State(), game::LevelState::WaitingToStart);
}

TEST_F(HUDTest, TheContentStaysDuringTheResultDelayAndGoesWhenTheResultWindowsOpen) {
  m_data->m_loseScreenDelay = 1.0f;
  StartGame({{}});
  // 10 points against the 10,000 needed make the attempt a loss once the character is at rest.
  PlayToResult(10);
  EXPECT_EQ(Level().State(), game::LevelState::Lost);
  Frame();
  EXPECT_TRUE(Hud().IsParentOfAllActive());
  // The lose delay is 1 s, so this wait ends just after the result windows have replaced the HUD's
  // content.
  RunSeconds(1.1);
  EXPECT_FALSE(Hud().IsParentOfAllActive());
  game::GameManager::GetScenePrefabManager()->Load(0);
  Frame();
  EXPECT_TRUE(Hud().IsParentOfAllActive());
}

}  // namespace

namespace {

// Thresholds, gap and marks are fractions of the bar, from 0 at its start to 1 at its end, so no
// scene or layout is needed.
TEST(HUDStarMarksTest, MarksCloserThanTheirWidthMoveBackFromTheNextAndStayOnTheBar) {
  struct Case {
    const char* name;
    std::array<float, 3> thresholds;
    float gap;
    std::array<float, 3> marks;
  };
  // The expected marks can be worked out from the right: the last is at 1, and an earlier one
  // takes the smaller of its threshold and the next mark less the gap, but not below 0. For 0.791
  // and 0.877 with a gap of 0.113 the second stays and the first moves to 0.877 - 0.113 = 0.764. A
  // gap of 0.7 does not fit twice, so the marks end up 0.5 apart.
  const Case cases[] = {
      {"far apart stay", {0.25f, 0.5f, 1.0f}, 0.1f, {0.25f, 0.5f, 1.0f}},
      {"the first two close", {0.791f, 0.877f, 1.0f}, 0.113f, {0.764f, 0.877f, 1.0f}},
      {"all three at the end", {0.95f, 0.98f, 1.0f}, 0.1f, {0.8f, 0.9f, 1.0f}},
      {"no three-star score", {1.0f, 1.0f, 1.0f}, 0.1f, {0.8f, 0.9f, 1.0f}},
      {"outside the bar", {-0.2f, 1.4f, 1.0f}, 0.1f, {0.0f, 0.9f, 1.0f}},
      {"a bar too short for three", {0.5f, 0.6f, 1.0f}, 0.7f, {0.0f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    const std::array<float, 3> marks = game::HUD::SpreadStarMarks(c.thresholds, c.gap);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(marks[i], c.marks[i], 1e-5f) << c.name << ", mark " << i;
    }
  }
}

TEST_F(HUDTest, StarMarksOfCloseThresholdsSitApartButUnlockAtTheirOwnScores) {
  pftest::GameScreensLevel close;
  close.minScore = 10000;
  // 11,000 of 40,000 is 0.275, just 0.025 of the bar after the first mark at 0.25 and less than
  // the width of a star.
  close.twoStars = 11000;
  close.threeStars = 40000;
  StartGame({close});
  Frame();
  game::HUD& hud = Hud();
  auto x = [&hud](size_t i) { return hud.m_progressBarStars[i]->GetPosition().x; };
  // Positions are in world units, so the rectangle's local width has to be scaled before the two
  // can be compared.
  const float width =
      hud.m_progressBarStars[0]->GetRect().width * hud.m_progressBarStars[0]->GetLossyScale().x;
  EXPECT_GE(x(1) - x(0), width - 0.01f);
  EXPECT_GE(x(2) - x(1), width - 0.01f);
  // The first mark moved back from its threshold, still on the bar.
  const float start = hud.m_progressBarStart->GetPosition().x;
  const float end = hud.m_progressBarEnd->GetPosition().x;
  // The first mark must lie more than one unit before its threshold, which rules out a pass
  // through rounding.
  EXPECT_LT(x(0), start + (end - start) * 0.25f - 1.0f);
  EXPECT_GE(x(0), start);
  // A score between the two thresholds unlocks the first star only.
  Level().StartGameplay();
  Level().PushCharacter();
  Level().AddScore(10500);
  RunSeconds(0.5);
  EXPECT_FALSE(Shown(hud.m_progressBarStarsLocked[0]));
  EXPECT_TRUE(Shown(hud.m_progressBarStarsLocked[1]));
}

TEST_F(HUDTest, AVehicleLevelShowsHowToSteerAndNoPushAndIgnoresSpace) {
  pftest::GameScreensLevel drive;
  drive.inputType = game::LevelInputType::DriveVehicle;
  StartGame({drive});
  game::HUD& hud = Hud();
  Frame();
  // The steering help is up before the first press as well as during the drive.
  EXPECT_TRUE(hud.m_enabledIfInputTypeDriveVehicle[0]->IsActiveInHierarchy());
  hud.OnNothingDown();
  Frame();
  ASSERT_TRUE(Level().IsDrivingVehicle());
  EXPECT_TRUE(hud.m_enabledIfInputTypeDriveVehicle[0]->IsActiveInHierarchy());
  for (const engine::Ref<engine::Button>& push : hud.m_buttonsPushCharacter) {
    EXPECT_FALSE(Shown(push)) << push->GetGameObject().GetName();
  }
  // Space is the push buttons' key: with none shown the character stays in the vehicle.
  PressKey(engine::KeyCode::Space);
  EXPECT_TRUE(Level().IsDrivingVehicle());
  EXPECT_FALSE(hud.IsCameraTutorialShown());
}

TEST_F(HUDTest, APushThatCannotHappenShowsNoCameraHint) {
  pftest::GameScreensLevel aim;
  aim.inputType = game::LevelInputType::Default;
  StartGame({aim});
  Hud().OnNothingDown();
  Frame();
  // No arrow on the dummy yet: nothing to push at.
  Hud().OnClickedPushCharacter();
  Frame();
  EXPECT_EQ(Level().GetPlayerInputState(), game::PlayerInputState::ControlForcePosition);
  // The hint depends on the push having taken place, not on the click.
  EXPECT_FALSE(Hud().IsCameraTutorialShown());
}

}  // namespace

namespace {

/// The shipped HUD over a scripted level with a coin display showing 250.
class HUDCoinsTest : public HUDTest {
 protected:
  // Order matters in this setup: the coin manager exists before the scene and its HUD, the balance
  // of 250 is created once the HUD is there, and the last frame runs before the counter is read.
  void StartWithCoins() {
    m_coins = engine::GameObject::Create("Coins")->AddComponent<game::CurrencyDisplayManager>();
    StartGame({{}});
    m_coins->Create(250, nullptr);
    m_display = Hud().GetGameObject().GetComponentInChildren<game::UICurrencyDisplay>();
    ASSERT_NE(m_display, nullptr);
    Frame();
  }
  // This name hides the Shown overloads of the base fixture, so a test of this class that asks
  // about a button must qualify the call.
  std::string Shown() const { return m_display->m_textValue->GetText(); }
  float IconScale() const { return m_display->m_flyerTarget->GetLocalScale().x; }

  game::CurrencyDisplayManager* m_coins = nullptr;
  game::UICurrencyDisplay* m_display = nullptr;
};

TEST_F(HUDCoinsTest, PickedUpCoinsFlyToTheCounterWhichCountsThemAsTheyLand) {
  StartWithCoins();
  EXPECT_EQ(Shown(), "250");
  // The counter is where the coin display sends the coins of every gain.
  EXPECT_EQ(m_coins->FlyerTarget(), m_display->m_flyerTarget.Get());
  Level().StartGameplay();
  Level().AddCollectedCoins(3);
  Frame();
  EXPECT_EQ(m_display->PickupFlyersInFlight(), 3u);
  // They are no pop-ups: the world does not dim behind them and the keys still work.
  EXPECT_EQ(Ui().GetPopupWindowCount(), 0);
  // 0.4 s is still within the flight, so the counter must not have moved yet: coins are added on
  // landing, not on pickup.
  RunSeconds(0.4);
  EXPECT_EQ(Shown(), "250");
  // They land together (one pickup, one flight time): the icon swells, then settles.
  int frames = 0;
  // The text is compared first and the loop gives up after 60 frames, or 1 s, so coins that fail
  // to land end in a failed check.
  while (Shown() == "250" && frames++ < 60) {
    Frame();
  }
  EXPECT_EQ(Shown(), "253");
  EXPECT_EQ(m_display->PickupFlyersInFlight(), 0u);
  EXPECT_GT(IconScale(), 1.1f);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f);

  // A big pickup shares its coins among a few flyers.
  Level().AddCollectedCoins(12);
  Frame();
  // Pickups of 3 and 4 coins get a flyer per coin, while 12 coins share 5 flyers and still add up
  // to 253 + 12 = 265.
  EXPECT_EQ(m_display->PickupFlyersInFlight(), 5u);
  RunSeconds(1.2);
  EXPECT_EQ(Shown(), "265");
  // The landed total runs over the whole attempt: 3 from the first pickup and 12 from the second.
  EXPECT_EQ(m_display->GetLandedPickupCoins(), 15);

  // A new attempt starts with none of the old one's coins, flying or landed.
  Level().AddCollectedCoins(4);
  Frame();
  ASSERT_EQ(m_display->PickupFlyersInFlight(), 4u);
  game::GameManager::GetScenePrefabManager()->Load(0);
  Frame();
  EXPECT_EQ(m_display->PickupFlyersInFlight(), 0u);
  std::vector<helperkit::UIMoveToTarget*> flyers;
  Ui().GetGameObject().GetComponentsInChildren(flyers);
  // Flyers may be gone already or just marked for destruction; an empty list passes as well.
  EXPECT_TRUE(std::all_of(flyers.begin(), flyers.end(),
                          [](const helperkit::UIMoveToTarget* f) { return f->IsDestroying(); }));
  // The earlier pickup landed within 1.2 s, so the same wait would reveal a flyer that had
  // survived the load.
  RunSeconds(1.2);
  EXPECT_EQ(Shown(), "250");
  EXPECT_EQ(m_display->GetLandedPickupCoins(), 0);
}

}  // namespace
