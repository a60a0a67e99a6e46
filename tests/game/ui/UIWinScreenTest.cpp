#include "game/ui/UIWinScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/ads/GameAdTimeManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

/// The shipped win screen after a level played to a win with a scripted score.
class UIWinScreenTest : public pftest::GameScreensTest {
 protected:
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    Ads().SetReady(ads::AdKind::Interstitial, false);
  }
  /// Starts a one-level game and wins it with `score` points and `coins` picked up; returns the
  /// win screen once the sequence has opened it.
  game::UIWinScreen& WinWith(int score, int coins, pftest::GameScreensLevel level = {}) {
    // The prefab is assigned in the callback, and the coins are added only after StartGame(),
    // because Level() must exist, but before PlayToResult(), because the payout counts what was
    // collected up to the win.
    StartGame({level}, [this](game::GameUIManager& ui) { ui.m_winScreenPrefab = Template("ui/win_screen"); });
    Level().AddCollectedCoins(coins);
    PlayToResult(score);
    EXPECT_EQ(Level().State(), game::LevelState::Won);
    for (int i = 0; i < 120 && Window() == nullptr; ++i) {
      Frame();
    }
    EXPECT_NE(Window(), nullptr);
    return *Window();
  }
  game::UIWinScreen* Window() {
    auto* w = dynamic_cast<game::UIWinScreen*>(Ui().GetUIElement("Wnd_WinScreen"));
    // An inactive window counts as closed, even if the manager still knows it by name.
    return w != nullptr && w->IsActiveAndEnabled() ? w : nullptr;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->GetText(); }
  int64_t Coins() { return Save().GetCoins(); }
};

TEST_F(UIWinScreenTest, TheNeedleSetsTheMultiplierAndTheBonusRoundsHalvesToEven) {
  m_data->m_coinsOnWin = 100;
  game::UIWinScreen& w = WinWith(12000, 0);
  // The multiplier is highest in the middle and falls evenly to the minimum at both ends. With a
  // minimum of 2 and a peak of 4, t = 0.25 gives 3, so 110 coins pay 110 + 330 = 440. The two
  // one-coin cases pin the rounding of the product: 2.5 becomes 2 and pays 3, while 3.5 becomes 4
  // and pays 5. Rounding halves up would pay 4 in the first.
  struct Case {
    int collected;
    float t;
    float multiplier;
    int bonus;
  };
  // The whole advertisement payout: the plain coins plus the multiplier times them.
  for (const Case& c : {Case{100, 0.5f, 4.0f, 500}, Case{100, 0.0f, 2.0f, 300}, Case{100, 1.0f, 2.0f, 300},
                        Case{110, 0.25f, 3.0f, 440}, Case{1, 0.125f, 2.5f, 3}, Case{1, 0.375f, 3.5f, 5}}) {
    SCOPED_TRACE(c.t);
    w.m_coinMultiplierMin = 2.0f;
    w.SetNeedlePosition(c.t);
    // The plain payout is fixed at opening: reach it through the tuning for each case.
    m_data->m_coinsOnWin = c.collected;
    // Switching the object off and on makes the window take its plain payout from the tuning
    // again.
    w.GetGameObject().SetActive(false);
    w.GetGameObject().SetActive(true);
    // Set once more, so that the checks use c.t whatever the reopening did to the needle.
    w.SetNeedlePosition(c.t);
    EXPECT_EQ(w.GetCollectedCoins(), c.collected);
    EXPECT_FLOAT_EQ(w.GetCoinMultiplier(), c.multiplier);
    EXPECT_EQ(w.GetBonusCoins(), c.bonus);
  }
}

TEST_F(UIWinScreenTest, ItNamesTheLevelJustWonAndTheCoinsTheButtonPays) {
  game::UIWinScreen& w = WinWith(12000, 10);
  Frame();
  EXPECT_EQ(Save().Data().m_levelCount, 2);
  EXPECT_EQ(TextOf(w.m_winTextHeader), "LEVEL 1 COMPLETE");
  EXPECT_EQ(TextOf(w.m_textContinue), "TAKE 110");
  EXPECT_EQ(TextOf(w.m_textCoins), "+110");
  EXPECT_EQ(TextOf(w.m_textHighscore), "12,000");
  EXPECT_TRUE(w.m_newHighscoreObj->IsActiveSelf());
  // The stars sit at 25 %, 50 % and 100 % of the bar, on one line.
  const float start = w.m_progressBarStart->GetPosition().x;
  const float end = w.m_progressBarEnd->GetPosition().x;
  const float fractions[3] = {0.25f, 0.5f, 1.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(w.m_stars[i]->GetTransform().GetPosition().x, start + (end - start) * fractions[i], 0.5f)
        << i;
    EXPECT_NEAR(w.m_stars[i]->GetTransform().GetPosition().y, w.m_stars[0]->GetTransform().GetPosition().y,
                0.01f);
  }
  Frame();
  EXPECT_EQ(TextOf(w.m_textBonusCoins), std::to_string(w.GetBonusCoins()));
}

TEST_F(UIWinScreenTest, ContinuePaysThePlainCoinsOnceAndTheSequenceMovesOn) {
  game::UIWinScreen& w = WinWith(12000, 10);
  const int64_t before = Coins();
  w.OnClickedContinue();
  // The window is still closing at the second click, which must not pay again.
  w.OnClickedContinue();
  EXPECT_EQ(Coins(), before + 110);
  Frames(30);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(Coins(), before + 110);
  // This game has no leaderboard: the sequence goes straight on to the next level.
  EXPECT_EQ(Ui().GetWinState(), game::WinUIState::None);
  EXPECT_EQ(Level().State(), game::LevelState::WaitingToStart);
}

TEST_F(UIWinScreenTest, EscapeActsAsContinueButNotWhileTheAdvertisementShows) {
  game::UIWinScreen& w = WinWith(12000, 0);
  const int64_t before = Coins();
  w.m_buttonRVCoinMultiplier->OnClicked();
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(Coins(), before);
  EXPECT_NE(Window(), nullptr);
  // An advertisement closed early pays nothing and gives the back key its effect again, so the
  // next Escape pays the plain 100.
  Ads().Finish(0, ads::AdOutcome::ClosedEarly);
  Frames(2);
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(Coins(), before + 100);
  Frames(30);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(UIWinScreenTest, AWatchedAdvertisementPaysTheBonusAtTheFrozenNeedleAndContinueClosesWithoutMore) {
  game::UIWinScreen& w = WinWith(12000, 0);
  const int64_t before = Coins();
  Frames(10);
  w.m_buttonRVCoinMultiplier->OnClicked();
  EXPECT_FALSE(w.IsBarometerEnabled());
  // The click stops the needle, so the bonus read here must still be the one paid more than 20
  // frames later, when the advertisement completes.
  const float frozen = w.GetNeedlePosition();
  const int bonus = w.GetBonusCoins();
  Frames(20);
  EXPECT_FLOAT_EQ(w.GetNeedlePosition(), frozen);
  Ads().Finish(0, ads::AdOutcome::Completed);
  Frames(2);
  EXPECT_TRUE(w.HasReceivedReward());
  EXPECT_EQ(Coins(), before + bonus);
  EXPECT_EQ(TextOf(w.m_textContinue), "Continue");
  EXPECT_FALSE(w.m_disableOnRVClaimed->IsActiveSelf());
  // The counter runs up from the plain amount by the bonus.
  EXPECT_DOUBLE_EQ(w.GetCoinTextAnimator().GetTargetValue(), 100.0 + bonus);
  Frames(120);
  EXPECT_EQ(TextOf(w.m_textCoins), "+" + std::to_string(100 + bonus));
  // After the bonus, this button only closes the window; the balance must stay at before + bonus.
  w.OnClickedContinue();
  Frame();
  EXPECT_EQ(Coins(), before + bonus);
  Frames(30);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(UIWinScreenTest, APlainContinueTakesTheMultiplierOutOfReachForTheWholeDelay) {
  // The pacing lets rewarded advertisements be offered.
  engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>()->Create(1);
  game::UIWinScreen& w = WinWith(12000, 0);
  w.m_delayContinue = 2.0f;
  Frames(30);  // opened, and the multiplier offered
  engine::Button& multiplier = *w.m_buttonRVCoinMultiplier->GetButton();
  ASSERT_TRUE(multiplier.IsInteractable());
  const int64_t before = Coins();
  w.OnClickedContinue();
  Frame();
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_FALSE(multiplier.IsInteractable());  // drawn in its disabled colours

  // A press on it during the delay starts no advertisement.
  const auto corners = dynamic_cast<engine::RectTransform&>(multiplier.GetTransform()).GetWorldCorners();
  const float x = (corners[0].x + corners[2].x) * 0.5f;
  const float y = (corners[0].y + corners[2].y) * 0.5f;
  Input().Down(x, y);
  Frame();
  Input().Up(x, y);
  Frames(2);
  EXPECT_TRUE(Ads().Requests().empty());
  RunSeconds(1.0);
  EXPECT_FALSE(multiplier.IsInteractable());
  EXPECT_NE(Window(), nullptr);

  // A reward that still arrived would pay the plain coins a second time: it pays nothing.
  w.OnRVReward();
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_FALSE(w.HasReceivedReward());
  RunSeconds(1.1);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(Coins(), before + 100);
}

TEST_F(UIWinScreenTest, TheNeedleSweepsOnUnscaledTimeAndTurnsAtTheEnds) {
  game::UIWinScreen& w = WinWith(12000, 0);
  engine::Time::SetTimeScale(0.0f);
  auto angle = [&w] { return w.m_baroMeterParentToRotate->GetLocalRotation().EulerAngles().z; };
  // From the left end it turns towards the right.
  Frames(3);
  EXPECT_GT(w.GetNeedlePosition(), 0.0f);
  EXPECT_LT(w.GetNeedlePosition(), 0.05f);
  float previous = w.GetNeedlePosition();
  int frames = 0;
  // A full sweep takes 60 frames and up to three are already behind, which is why 57 to 60 are
  // accepted below. The limit of 100 ends the loop if the needle never arrives.
  while (w.GetNeedlePosition() < 1.0f && frames < 100) {
    Frame();
    ++frames;
    // One frame of unscaled time at one sweep per second, whatever the time scale.
    EXPECT_NEAR(w.GetNeedlePosition() - previous, std::min(1.0f / 60.0f, 1.0f - previous), 1e-4f);
    // Position 0 is -40 degrees, 0.5 is upright and 1 is 40 degrees. DeltaAngle compares around
    // the circle, so -40 and 320 count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(angle(), -40.0f + 80.0f * w.GetNeedlePosition()), 0.0f, 0.1f);
    previous = w.GetNeedlePosition();
  }
  EXPECT_GE(frames, 57);
  EXPECT_LE(frames, 60);
  Frame();
  // The needle touches the end exactly, then goes back one step: about 0.983, or 38.7 degrees.
  EXPECT_NEAR(w.GetNeedlePosition(), 1.0f - 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(angle(), 40.0f - 80.0f / 60.0f), 0.0f, 0.1f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIWinScreenTest, AScoreAboveThreeStarsFillsTheBarAndPlaysEachStarSoundOnceInOrder) {
  game::UIWinScreen& w = WinWith(50000, 0);
  TakePlayed();
  Frames(1);
  // Reopening starts the star sequence over, after the sounds of the first opening were drained,
  // so each clip recorded below belongs to a single run.
  w.GetGameObject().SetActive(false);
  w.GetGameObject().SetActive(true);
  std::vector<std::string> played;
  for (int i = 0; i < 120; ++i) {
    Frame();
    for (const std::string& clip : TakePlayed()) {
      // Each entry carries its frame, as in "star_received0@12". The part up to and including the
      // @ is 15 characters long, so substr(15) is the frame number, and unequal numbers show that
      // the stars do not sound together.
      played.push_back(clip + "@" + std::to_string(i));
    }
  }
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].substr(0, 15), "star_received0@");
  EXPECT_EQ(played[1].substr(0, 15), "star_received1@");
  EXPECT_EQ(played[2].substr(0, 15), "star_received2@");
  EXPECT_NE(played[0].substr(15), played[1].substr(15));
  EXPECT_NE(played[1].substr(15), played[2].substr(15));
  // A score beyond the last star must leave the bar at exactly full.
  EXPECT_FLOAT_EQ(w.m_scoreProgressImage->GetFillAmount(), 1.0f);
  for (const engine::Ref<engine::GameObject>& star : w.m_stars) {
    EXPECT_TRUE(star->GetTransform().GetChild(0)->GetGameObject().IsActiveSelf());
  }
}

}  // namespace
