/*
 * Plays a one-level game to a win and checks the skin offer that comes between the result and the
 * win screen. The fixture's setup runs the whole lead-in, so each test starts with the offer
 * already open and follows one way out of it: Escape, which leaves the skin locked, or a completed
 * advertisement, which unlocks and equips it. Both ways must end at the win screen, and the second
 * passes through a reward element that holds the game paused.
 */
#include "game/ui/UIKeepSkin.h"

#include <gtest/gtest.h>

#include <string>

#include "game/ads/GameRewardedAdButton.h"
#include "game/ui/UIRewardReceived.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/skins/SkinSystem.h"
#include "tests/game/save/SaveManagerTestSupport.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

/// A won level that offers skin 3 (a character skin, locked) with the shipped offer, win screen and
/// reward-received element.
class UIKeepSkinTest : public pftest::GameScreensTest {
 protected:
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    Ads().SetReady(ads::AdKind::Interstitial, false);
    m_skins = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
    m_skins->SetSkinTable(pftest::MakeGameSkinTable("CCACAC"));
    pftest::GameScreensLevel level;
    level.trySkinIndex = 3;
    StartGame({level}, [this](game::GameUIManager& ui) {
      ui.m_keepSkinPrefab = Template("ui/keepskin");
      ui.m_winScreenPrefab = Template("ui/win_screen");
      ui.m_rewardReceivedPrefab = Template("ui/reward_received");
    });
    PlayToResult(12000);
    // The offer opens some frames after the result, so this polls for at most 120 frames. The
    // assertion below is fatal, and a fatal failure in SetUp keeps the test body from running, so
    // the tests can use Offer() without a null check.
    for (int i = 0; i < 120 && Offer() == nullptr; ++i) {
      Frame();
    }
    ASSERT_NE(Offer(), nullptr);
  }
  game::UIKeepSkin* Offer() {
    auto* w = dynamic_cast<game::UIKeepSkin*>(Ui().GetUIElement("Wnd_KeepSkin"));
    // A window that is playing its closing animation already counts as gone.
    return w != nullptr && w->IsActiveAndEnabled() && !w->IsClosing() ? w : nullptr;
  }
  bool WinScreenOpen() {
    helperkit::UIElement* w = Ui().GetUIElement("Wnd_WinScreen");
    return w != nullptr && w->IsActiveAndEnabled();
  }
  helperkit::SkinSystem* m_skins = nullptr;
};

TEST_F(UIKeepSkinTest, DecliningWithEscapeLeavesTheSkinLockedAndTheWinScreenFollows) {
  EXPECT_EQ(Offer()->GetReward()->skinIndex, 3);
  EXPECT_FALSE(WinScreenOpen());
  PressKey(engine::KeyCode::Escape);
  Frames(30);
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_FALSE(m_skins->HasUnlockedSkin(3));
  EXPECT_TRUE(WinScreenOpen());
}

TEST_F(UIKeepSkinTest, AWatchedAdvertisementUnlocksAndEquipsTheSkinOnceThenTheWinScreenFollows) {
  // The pointer is kept because Offer() returns null as soon as the window begins to close, while
  // the checks below still read it.
  game::UIKeepSkin* offer = Offer();
  offer->m_rvButton->OnClicked();
  // The back key does nothing while the advertisement shows.
  PressKey(engine::KeyCode::Escape);
  ASSERT_NE(Offer(), nullptr);
  Ads().Finish(0, ads::AdOutcome::Completed);
  Frame();
  EXPECT_TRUE(m_skins->HasUnlockedSkin(3));
  EXPECT_EQ(m_skins->GetEquippedSkin(0), 3);
  // The reward is emptied once granted, which leaves the repeated OnRVReward() below nothing to
  // pay.
  EXPECT_FALSE(offer->GetReward().has_value());
  const game::UIRewardReceived* received =
      Ui().GetParentOfElements()->GetGameObject().GetComponentInChildren<game::UIRewardReceived>();
  ASSERT_NE(received, nullptr);
  EXPECT_TRUE(helperkit::TimeScaleManager::IsPaused());
  // A second report of the advertisement pays nothing more.
  offer->OnRVReward();
  EXPECT_FALSE(WinScreenOpen());
  // The win screen waits until the reward element is done, so it gets up to 240 frames.
  for (int i = 0; i < 240 && !WinScreenOpen(); ++i) {
    Frame();
  }
  EXPECT_TRUE(WinScreenOpen());
  EXPECT_FALSE(helperkit::TimeScaleManager::IsPaused());
}

}  // namespace
