/*
 * Checks the lose window and the reward-received window in two ways: opened directly in a content
 * test, and reached by playing a level to a loss. The direct tests call the windows' own handlers,
 * let frames run, then compare the interstitials asked for, the levels loaded or the number of
 * pauses held. The last fixture plays several attempts against one saved game, so a score won
 * earlier appears as the best in a later loss.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Reward.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIRewardReceived.h"
#include "helper_kit/TimeScaleManager.h"
#include "tests/game/support/GameUiContentTest.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

class ResultWindowsTest : public pftest::GameUiContentTest {};

TEST_F(ResultWindowsTest, RetryAsksForTheInterstitialAndReloadsTheSameLevelOnce) {
  StartGame();
  EXPECT_EQ(TakeLoads(), std::vector<int>{0});
  auto* lose = Open<game::UILoseScreen>("ui/lose_screen");
  ASSERT_NE(lose, nullptr);
  RunFrames(20);
  lose->m_buttonRetry->Press();
  lose->m_buttonRetry->Press();  // a double tap during the closing animation
  RunFrames(30);
  lose->OnClickedRetry();  // closed by now
  EXPECT_EQ(Interstitials(), std::vector<std::string>{"inter_lose_level_restart"});
  // The first TakeLoads already removed the opening load, so this list holds just what the retry
  // caused. If the second press or the late call counted too, there would be more than one 0.
  EXPECT_EQ(TakeLoads(), std::vector<int>{0});
  EXPECT_FALSE(lose->GetGameObject().IsActiveSelf());
}

TEST_F(ResultWindowsTest, AReceivedRewardPausesTheGameForItsSecondAndThenGoes) {
  auto* prefab = Content("ui/reward_received").get();
  auto* received = dynamic_cast<game::UIRewardReceived*>(
      Manager().AddUIElement(prefab, helperkit::UILifeTime::CurrentScene, false, pftest::kUiPopup));
  ASSERT_NE(received, nullptr);
  received->Create(game::Reward{game::RewardType::Coins, 250, 0});
  EXPECT_EQ(received->m_rewardDisplay->m_textRewardName->GetText(), "+250");
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);
  // The element is still up after 55 frames and gone after 65, which brackets its lifetime without
  // fixing the exact frame.
  RunFrames(55);
  EXPECT_TRUE(helperkit::TimeScaleManager::IsPaused());
  // The Ref is taken while the element still exists. It reads null after destruction, when the raw
  // pointer could no longer be used.
  engine::Ref<game::UIRewardReceived> ref(received);
  RunFrames(10);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  RunFrames(1);
  EXPECT_FALSE(helperkit::TimeScaleManager::IsPaused());
}

TEST_F(ResultWindowsTest, AReceivedRewardGivesItsPauseBackOnceHoweverItEnds) {
  helperkit::TimeScaleManager::Pause();  // someone else's pause, which must survive
  auto* prefab = Content("ui/reward_received").get();
  auto* closed = dynamic_cast<game::UIRewardReceived*>(
      Manager().AddUIElement(prefab, helperkit::UILifeTime::CurrentScene, false, pftest::kUiPopup));
  closed->Create(game::Reward{game::RewardType::Coins, 10, 0});
  // The count goes from 1 to 2 on Create and back to 1 on the first close. A second release from
  // the next call would bring it to 0 and drop the outside pause.
  closed->StartClose(helperkit::FinalAction::None);
  closed->StartClose(helperkit::FinalAction::DestroySelf);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);

  auto* destroyed = dynamic_cast<game::UIRewardReceived*>(
      Manager().AddUIElement(prefab, helperkit::UILifeTime::CurrentScene, false, pftest::kUiPopup));
  destroyed->Create(game::Reward{game::RewardType::Coins, 10, 0});
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 2);
  // StartClose is not called on this element, so its destruction alone has to take the count from
  // 2 back to 1.
  engine::Destroy(&destroyed->GetGameObject());  // the scene torn down under it
  RunFrames(1);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);
}

/// The shipped lose screen opened by the game UI manager after attempts at a one-level game.
class UILoseScreenTest : public pftest::GameScreensTest {
 protected:
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    Ads().SetReady(ads::AdKind::Interstitial, false);
    StartGame({{}}, [this](game::GameUIManager& ui) { ui.m_loseScreenPrefab = Template("ui/lose_screen"); });
  }
  /// Plays an attempt to `score` (10,000 wins) and waits for its result window, if any.
  game::UILoseScreen* Attempt(int score) {
    PlayToResult(score);
    RunSeconds(1.5);
    // The lookup by name can still find a lose window that has been closed, so an inactive one is
    // reported as null, the same as none at all.
    auto* lose = dynamic_cast<game::UILoseScreen*>(Ui().GetUIElement("Wnd_LoseScreen"));
    return lose != nullptr && lose->IsActiveAndEnabled() ? lose : nullptr;
  }
};

TEST_F(UILoseScreenTest, ItShowsTheAttemptsScoreBesideTheLevelsBest) {
  game::UILoseScreen* lose = Attempt(4321);
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(lose->m_textScore->GetText(), "4,321");
  EXPECT_EQ(lose->m_textHighscore->GetText(), "BEST -");  // never won: no best to show
  lose->OnClickedRetry();
  RunSeconds(0.5);

  EXPECT_EQ(Attempt(12500), nullptr);  // won, and the game goes on (to the same level)
  // The wait is bounded at 120 frames, so a level that fails to become ready cannot hang the test.
  for (int i = 0; i < 120 && Level().State() != game::LevelState::WaitingToStart; ++i) {
    Frame();
  }
  lose = Attempt(5000);
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(lose->m_textScore->GetText(), "5,000");
  EXPECT_EQ(lose->m_textHighscore->GetText(), "BEST 12,500");
}

}  // namespace
