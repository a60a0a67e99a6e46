/*
 * Follows the game UI manager through the windows that come after a won or lost level, and through
 * the prompts a level load can open. A test builds the scene with simple window templates, raises
 * the result event instead of playing, then steps the hand-set clock and reads the win state, the
 * open windows and the pop-up count. Windows are looked up by the root name of their template, so
 * names in the setup and in the checks must match. Interstitials are under the test's control:
 * either none is ready, or one runs until the test finishes it.
 */
#include "game/ui/GameUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/UILayer.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIMoveToTarget.h"
#include "helper_kit/ui/UIWindow.h"
#include "helper_kit/ui/UIWindowAnimationData.h"
#include "helper_kit/ui/UIWindowAnimator.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

using game::WinUIState;

/// A window template without animation (it closes at once), named `name`.
std::shared_ptr<engine::Template> GameUiTestWindow(const std::string& name) {
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root =
      templ->Own(engine::GameObject::CreatePrototype(name, &engine::RectTransform::StaticType()));
  root->AddComponent<helperkit::UIWindow>();
  return templ;
}

/// A window template named `name` that opens and closes with the shipped window animation.
std::shared_ptr<engine::Template> GameUiTestAnimatedWindow(
    const std::string& name, std::shared_ptr<helperkit::UIWindowAnimationData> animation) {
  // Two settings work as a pair here: the animator component holds the timing data, and the
  // window's animation type selects that animator. The data is a shared asset, so several windows
  // can be built from one loaded copy.
  auto templ = GameUiTestWindow(name);
  engine::GameObject* root = templ->Root();
  root->AddComponent<helperkit::UIWindowAnimator>()->m_animationData = std::move(animation);
  root->GetComponent<helperkit::UIWindow>()->m_animationType = helperkit::WndAnimationType::WindowAnimator;
  return templ;
}

/// The game UI manager with plain windows for the win screen, the keep-skin offer, the
/// leaderboard, the lose screen, the bonus-level prompt and the check-internet window.
class GameUIManagerTest : public pftest::GameScreensTest {
 protected:
  // The prefabs are set on the prototype, inside the callback StartGame runs before it
  // instantiates the scene, so the live manager has them from its first frame.
  void Start(const std::vector<pftest::GameScreensLevel>& levels) {
    StartGame(levels, [](game::GameUIManager& ui) {
      ui.m_winScreenPrefab = GameUiTestWindow("Wnd_WinScreen");
      ui.m_keepSkinPrefab = GameUiTestWindow("Wnd_KeepSkin");
      ui.m_leaderboardPrefab = GameUiTestWindow("Wnd_Leaderboard");
      ui.m_loseScreenPrefab = GameUiTestWindow("Wnd_LoseScreen");
      ui.m_bonusLevelPromptPrefab = GameUiTestWindow("Wnd_BonusLevelPrompt");
      ui.m_checkInternetPrefab = GameUiTestWindow("Wnd_CheckInternet");
    });
  }
  /// The element made from that template, while it is open.
  helperkit::UIElement* Open(const std::string& name) {
    // Null covers three cases: no such element, an inactive one, or one that has begun to close.
    // An animated window is still on the screen in the last case, so a test that cares about that
    // must ask GetUIElement itself.
    helperkit::UIElement* element = Ui().GetUIElement(name);
    return element != nullptr && element->IsActiveAndEnabled() && !element->IsClosing() ? element : nullptr;
  }
  void Close(const std::string& name) {
    helperkit::UIElement* element = Open(name);
    ASSERT_NE(element, nullptr) << name;
    Ui().CloseUIElement(element);
  }
  /// The level is won as the level session announces it (the controller records it first).
  void Win() { game::LevelManager::OnLevelCompleted().Invoke(game::GameManager::CurrentLevelIndex()); }
  // Raises the failure event directly, with no push and no score, so a test begins at the result.
  void Lose() { game::LevelManager::OnLevelFailed().Invoke(game::GameManager::CurrentLevelIndex()); }
};

TEST_F(GameUIManagerTest, AWinAsksForTheInterstitialAndOpensTheWinScreenOnlyAfterItAndTheGraceSecond) {
  // The inner braces make one level with the default settings: 10,000 points to win and no try
  // skin, so no offer comes before the win screen.
  Start({{}});
  ASSERT_NE(Ui().GetHud(), nullptr);
  Win();
  EXPECT_TRUE(Ui().IsInLevelStateTransition());
  Frame();
  EXPECT_EQ(Ui().GetWinState(), WinUIState::InterstitialAd);
  EXPECT_EQ(AdPlacements(), std::vector<std::string>{"inter_level_complete"});
  EXPECT_TRUE(helperkit::TimeScaleManager::IsPaused());

  // The advertisement holds the sequence for as long as it shows, far past the grace second.
  RunSeconds(4.0);
  EXPECT_EQ(Ui().GetWinState(), WinUIState::InterstitialAd);
  EXPECT_EQ(Open("Wnd_WinScreen"), nullptr);
  Ads().Finish(0, ads::AdOutcome::Completed);
  Frames(2);
  EXPECT_FALSE(helperkit::TimeScaleManager::IsPaused());
  EXPECT_EQ(Ui().GetWinState(), WinUIState::Winscreen);
  ASSERT_NE(Open("Wnd_WinScreen"), nullptr);
  EXPECT_EQ(Ui().PopupWindowCount(), 1);

  // Each window waits for the one before it to close.
  RunSeconds(1.0);
  EXPECT_EQ(Open("Wnd_Leaderboard"), nullptr);
  Close("Wnd_WinScreen");
  Frame();
  EXPECT_EQ(Ui().GetWinState(), WinUIState::Leaderboard);
  EXPECT_NE(Open("Wnd_Leaderboard"), nullptr);
  Close("Wnd_Leaderboard");
  Frame();
  EXPECT_EQ(Ui().GetWinState(), WinUIState::None);
  EXPECT_EQ(Open("Wnd_WinScreen"), nullptr);
}

TEST_F(GameUIManagerTest, EachWindowOfTheSequenceShowsOnlyOnceTheOneBeforeHasFinishedClosing) {
  Ads().SetReady(ads::AdKind::Interstitial, false);
  auto animation = GetEngine().Assets()->Load<helperkit::UIWindowAnimationData>("ui/window_animation");
  ASSERT_NE(animation, nullptr);
  const float closing = animation->GetDuration(1);
  // At 60 frames a second 0.05 s is 3 frames, as much as the tolerance of the upper bound below. A
  // shorter closing could not be told apart from no wait at all.
  ASSERT_GT(closing, 0.05f);
  auto coin = std::make_shared<engine::Template>();
  coin->Own(engine::GameObject::CreatePrototype("Coin", &engine::RectTransform::StaticType()))
      ->AddComponent<helperkit::UIMoveToTarget>()
      ->m_destroyIfReachedTarget = false;  // it stays in flight for the whole hand-over
  pftest::GameScreensLevel level;
  // Skin 2 is still locked in this save, which brings the offer into the sequence as its first
  // window.
  level.trySkinIndex = 2;
  StartGame({level}, [&](game::GameUIManager& ui) {
    ui.m_keepSkinPrefab = GameUiTestAnimatedWindow("Wnd_KeepSkin", animation);
    ui.m_winScreenPrefab = GameUiTestAnimatedWindow("Wnd_WinScreen", animation);
    ui.m_leaderboardPrefab = GameUiTestAnimatedWindow("Wnd_Leaderboard", animation);
  });
  Win();
  // Even with no advertisement the sequence holds for one second; 1.1 s is about 66 frames, just
  // past it.
  RunSeconds(1.1);
  ASSERT_NE(Open("Wnd_KeepSkin"), nullptr);

  // Offer -> win screen -> leaderboard: never two of them on the screen in one frame, and no
  // wait for coins.
  const std::vector<std::string> sequence = {"Wnd_KeepSkin", "Wnd_WinScreen", "Wnd_Leaderboard"};
  // Unlike Open, this also counts a window that is closing, which is what the overlap check needs.
  auto shown = [&](const std::string& name) {
    const helperkit::UIElement* element = Ui().GetUIElement(name);
    return element != nullptr && element->IsActiveAndEnabled();
  };
  for (size_t i = 0; i + 1 < sequence.size(); ++i) {
    SCOPED_TRACE(sequence[i]);
    RunSeconds(0.5);  // opened
    Close(sequence[i]);
    // The two queries differ on purpose: the count drops a window as soon as it starts to close,
    // while the on-screen query still reports it.
    EXPECT_EQ(Ui().PopupWindowCount(), 0);
    EXPECT_TRUE(Ui().IsPopupWindowOnScreen());
    // A coin flying to the counter counts as an open pop-up, but does not hold the sequence.
    helperkit::UIElement* flying = Ui().AddUIElement(coin.get(), helperkit::UILifeTime::Permanent, false,
                                                     static_cast<int>(game::UILayer::PopupWindow));
    EXPECT_EQ(Ui().PopupWindowCount(), 1);
    int frames = 0;
    // The limit of 120 frames, 2 s, turns a sequence that stops into a failed check instead of an
    // endless loop.
    while (!shown(sequence[i + 1]) && frames < 120) {
      Frame();
      ++frames;
    }
    EXPECT_FALSE(shown(sequence[i])) << "on the screen with the next one";
    // Landed: it is no longer counted, though its object goes only at the end of the frame.
    Ui().RemoveUIElement(flying);
    EXPECT_TRUE(Ui().IsPopupWindowOnScreen()) << "the next window is open";
    // It waited for the whole closing animation, and not much longer.
    EXPECT_GE(frames, static_cast<int>(closing * 60.0f));
    // The cast drops the fraction. A closing of 0.25 s gives 15, so the next window has to appear
    // after 15 to 18 frames.
    EXPECT_LE(frames, static_cast<int>(closing * 60.0f) + 3);
  }
  EXPECT_EQ(Ui().GetWinState(), WinUIState::Leaderboard);
}

TEST_F(GameUIManagerTest, WithoutAnAdvertisementTheWinScreenWaitsOneSecondOfUnscaledTime) {
  Ads().SetReady(ads::AdKind::Interstitial, false);
  m_data->m_winScreenDelay = 0.5f;
  Start({{}});
  // Slow motion does not stretch the UI's timers.
  engine::Time::SetTimeScale(0.25f);
  // If the delay ran on scaled time, 0.5 s at a quarter of the speed would take 2 s and miss the
  // 0.55 s bound below.
  Win();
  RunSeconds(0.45);
  EXPECT_EQ(Ui().GetWinState(), WinUIState::None);
  EXPECT_TRUE(Ui().IsInLevelStateTransition());
  while (Ui().GetWinState() == WinUIState::None) {
    Frame();
  }
  // The clock starts at 0 and one frame has run before the win, so total unscaled time is a close
  // measure of the delay. The bounds leave a window of 3 frames.
  EXPECT_GT(engine::Time::UnscaledTime(), 0.5f);
  EXPECT_LT(engine::Time::UnscaledTime(), 0.55f);
  EXPECT_FALSE(Ui().IsInLevelStateTransition());
  EXPECT_TRUE(Ads().Requests().empty());
  // The two runs bracket the grace second: 0.9 s is too early for the win screen, 1.05 s is past
  // it.
  RunSeconds(0.9);
  EXPECT_EQ(Open("Wnd_WinScreen"), nullptr);
  RunSeconds(0.15);
  EXPECT_NE(Open("Wnd_WinScreen"), nullptr);
}

TEST_F(GameUIManagerTest, APausedGameHoldsTheSequenceAfterTheGraceSecond) {
  Ads().SetReady(ads::AdKind::Interstitial, false);
  Start({{}});
  Win();
  helperkit::TimeScaleManager::Pause();
  RunSeconds(3.0);
  // The state is InterstitialAd although none was ready: it also covers the grace second and the
  // wait for the game to be unpaused.
  EXPECT_EQ(Ui().GetWinState(), WinUIState::InterstitialAd);
  helperkit::TimeScaleManager::Unpause();
  Frames(2);
  EXPECT_NE(Open("Wnd_WinScreen"), nullptr);
}

TEST_F(GameUIManagerTest, ALockedTrySkinIsOfferedFirstAndTheWinScreenFollowsOnceEveryPopupHasClosed) {
  Ads().SetReady(ads::AdKind::Interstitial, false);
  pftest::GameScreensLevel level;
  level.trySkinIndex = 2;
  Start({level});
  Win();
  RunSeconds(1.1);
  EXPECT_EQ(Ui().GetWinState(), WinUIState::KeepSkin);
  EXPECT_NE(Open("Wnd_KeepSkin"), nullptr);
  EXPECT_EQ(Open("Wnd_WinScreen"), nullptr);

  // Another pop-up over the offer holds the sequence too.
  Ui().ShowCheckInternetWindow();
  Close("Wnd_KeepSkin");
  // The offer has no animation and is gone at once, so what holds the win screen back during these
  // frames is the check-internet window.
  Frames(3);
  EXPECT_EQ(Open("Wnd_WinScreen"), nullptr);
  Close("Wnd_CheckInternet");
  Frame();
  EXPECT_EQ(Ui().GetWinState(), WinUIState::Winscreen);
  EXPECT_NE(Open("Wnd_WinScreen"), nullptr);
}

TEST_F(GameUIManagerTest, AnUnlockedTrySkinOrNoneSkipsTheOffer) {
  Ads().SetReady(ads::AdKind::Interstitial, false);
  // Both ways to skip the offer: skin 2 is unlocked below, and -1 means the level has no try skin.
  for (int trySkin : {2, -1}) {
    SCOPED_TRACE(trySkin);
    pftest::GameScreensLevel level;
    level.trySkinIndex = trySkin;
    Start({level});
    Save().AddUnlockedSkinIndex(2);
    Win();
    RunSeconds(1.1);
    EXPECT_EQ(Ui().GetWinState(), WinUIState::Winscreen);
    EXPECT_EQ(Ui().GetUIElement("Wnd_KeepSkin"), nullptr);
    EXPECT_NE(Open("Wnd_WinScreen"), nullptr);
    // The canvas is a child of this object, so destroying it takes the UI down too. The frame
    // after it completes the destruction before the next turn builds a new scene.
    engine::Destroy(&game::GameManager::Instance()->GetGameObject());
    Frame();
  }
}

TEST_F(GameUIManagerTest, TheLeaderboardRankFallsByOnePer7000PointsDownTo100) {
  struct Case {
    int64_t total;
    int64_t rank;
  };
  // The rank is 30,000 less one for every full 7000 points. 6999 points take off nothing, 29,899
  // steps leave 101 and 29,900 reach the floor of 100. 40,000 steps would give -10,000 but stay at
  // 100.
  for (const Case& c : {Case{0, 30000}, Case{6999, 30000}, Case{7000, 29999}, Case{7000LL * 29899, 101},
                        Case{7000LL * 29900, 100}, Case{7000LL * 40000, 100}}) {
    EXPECT_EQ(game::GameUIManager::LeaderboardTopRank(c.total), c.rank) << c.total;
  }
}

TEST_F(GameUIManagerTest, ALevelLoadDuringTheResultDelayCancelsTheResultWindows) {
  Start({{}});
  Lose();
  RunSeconds(0.5);
  EXPECT_TRUE(Ui().IsInLevelStateTransition());
  game::GameManager::GetScenePrefabManager()->Load(0);
  // With the 0.5 s before the load this makes 1.5 s, beyond the 1 s lose delay of the fixture. A
  // countdown that outlived the load would have opened the window by now.
  RunSeconds(1.0);
  EXPECT_FALSE(Ui().IsInLevelStateTransition());
  EXPECT_EQ(Open("Wnd_LoseScreen"), nullptr);

  // A second loss shows that the load cancelled one countdown and did not switch the result
  // windows off.
  Lose();
  RunSeconds(1.1);
  EXPECT_NE(Open("Wnd_LoseScreen"), nullptr);
  EXPECT_EQ(Ui().GetWinState(), WinUIState::None);
}

TEST_F(GameUIManagerTest, ALockedBonusLevelOpensItsPromptOnceAndAnUnlockedOneNone) {
  pftest::GameScreensLevel bonus;
  bonus.type = game::LevelType::Bonus;
  Start({{}, bonus, bonus});
  // Level indices count from 0: this is the normal level, and the two bonus levels are 1 and 2.
  EXPECT_FALSE(Ui().TryOpenBonusLevelPrompt(0));
  game::GameManager::GetScenePrefabManager()->Load(1);
  Frame();
  ASSERT_NE(Open("Wnd_BonusLevelPrompt"), nullptr);
  EXPECT_EQ(Ui().PopupWindowCount(), 1);
  // With the prompt already open the call still reports true, and the count below shows that no
  // second window was added.
  EXPECT_TRUE(Ui().TryOpenBonusLevelPrompt(1));
  EXPECT_EQ(Ui().PopupWindowCount(), 1);
  Close("Wnd_BonusLevelPrompt");

  Save().UnlockBonusLevel(2);
  game::GameManager::GetScenePrefabManager()->Load(2);
  Frames(2);
  EXPECT_EQ(Open("Wnd_BonusLevelPrompt"), nullptr);
}

TEST_F(GameUIManagerTest, ALevelLoadWithoutNetworkOpensTheCheckInternetWindowOnTheMessageBoxLayer) {
  Start({{}});
  EXPECT_EQ(Open("Wnd_CheckInternet"), nullptr);
  GetEngine().SetNetworkReachable(false);
  game::GameManager::GetScenePrefabManager()->Load(0);
  // No frame runs between the load and this lookup, so the window has to open within the Load call
  // itself.
  helperkit::UIElement* window = Open("Wnd_CheckInternet");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetLayer(), static_cast<int>(game::UILayer::MessageBox));
}

}  // namespace
