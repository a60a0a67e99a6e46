/*
 * Runs simulated ads in the real UI windows and checks what the player sees and what the game gets
 * back. The fixture puts content, UI manager, pause handling and SDK in place in that order, then
 * waits for the first ads to load. A test requests an ad through the SDK's static calls, steps
 * whole frames, and looks up the window under the name used for that kind of ad. The countdown
 * keeps running while the game's time scale is held at zero. After an ad ends the next one has to
 * load, so tests that show several wait in between.
 */
#include "ads/UIAdPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/VantrelSDK.h"
#include "ads/VantrelSDKSettings.h"
#include "engine/content/AssetDatabase.h"
#include "engine/time/Time.h"
#include "helper_kit/TimeScaleManager.h"
#include "tests/helper_kit/ui/UiTestSupport.h"
#include "tests/support/Subprocess.h"

namespace {

/// The shipped ad windows, opened by the SDK's simulation through a UI manager on a 1280 x 720
/// canvas, with the shipped settings (5 s interstitials, 10 s rewarded videos, 1 s loading).
class UIAdPresenterTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
    InitManager();
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    ASSERT_NE(ads::VantrelSDKBehaviour::GetOrCreate(), nullptr);
    // One second of loading is 60 frames of 1/60 s; the 61st carries the wait just past its end.
    RunFrames(61);  // the first advertisements load
  }
  ads::UIAdWindow* Window(const std::string& name) {
    // Null means either that no element of this name is open or that it is not an ad window, since
    // dynamic_cast passes null through.
    return dynamic_cast<ads::UIAdWindow*>(Manager().GetUIElement(name));
  }
  std::string Countdown(const ads::UIAdWindow& window) { return window.m_countdownText->GetText(); }
  // Adding 0.5 before the cast rounds to the nearest frame: 2.6 s gives 156 frames even if the
  // float product lands slightly below 156.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // The centre is 1280 - 24 - 42 = 1214 across and 720 - 24 - 42 = 654 up, as y counts from the
  // bottom. Press and release get a frame each, so the UI sees both states.
  void ClickClose() {
    // The close button sits in the top-right corner: 84 x 84, 24 from both edges.
    Input().Down(1214, 654);
    RunFrames(1);
    Input().Up(1214, 654);
    RunFrames(1);
  }
};

TEST_F(UIAdPresenterTest, AnInterstitialCoversTheScreenPausesTheGameAndClosesByItself) {
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", false);
  ads::UIAdWindow* window = Window("Wnd_AdInterstitial");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetLayer(), ads::UIAdPresenter::kAdLayer);
  EXPECT_EQ(Countdown(*window), "Closes in 5");
  // After 150 frames 2.5 s remain, and the countdown rounds up to 3.
  RunSeconds(2.5f);
  EXPECT_EQ(Countdown(*window), "Closes in 3");
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // This makes 306 frames, or 5.1 s, just past the 5 s ad.
  RunSeconds(2.6f);
  EXPECT_EQ(Manager().GetUIElement("Wnd_AdInterstitial"), nullptr);
  RunSeconds(0.5f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(UIAdPresenterTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  std::vector<bool> results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", [&](bool r) { results.push_back(r); });
  ads::UIAdWindow* window = Window("Wnd_AdRewarded");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Countdown(*window), "Reward in 10");
  RunSeconds(3.0f);
  ClickClose();
  EXPECT_EQ(results, std::vector<bool>{false});
  // The result is already in; this second lets the window finish closing.
  RunSeconds(1.0f);
  EXPECT_EQ(Manager().GetUIElement("Wnd_AdRewarded"), nullptr);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);

  RunSeconds(1.1f);  // loads again
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_coins", [&](bool r) { results.push_back(r); });
  ASSERT_NE(Window("Wnd_AdRewarded"), nullptr);
  RunSeconds(10.2f);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  RunSeconds(0.5f);
  EXPECT_EQ(Manager().GetUIElement("Wnd_AdRewarded"), nullptr);
}

TEST_F(UIAdPresenterTest, AdvertisementsShowTheGamesHouseCardsInTurnAndNoIdentifiers) {
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    // Mixing the kinds shows that both draw from one sequence of cards: interstitial, rewarded and
    // interstitial get cards 0, 1 and 2.
    const bool rewarded = i == 1;
    if (rewarded) {
      ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", nullptr);
    } else {
      ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
    }
    ads::UIAdWindow* window = Window(rewarded ? "Wnd_AdRewarded" : "Wnd_AdInterstitial");
    ASSERT_NE(window, nullptr) << i;
    ASSERT_NE(window->m_houseCards, nullptr);
    const ads::AdHouseCard* card = window->GetCard();
    ASSERT_EQ(card, window->m_houseCards->CardFor(static_cast<unsigned>(i))) << i;
    EXPECT_EQ(window->m_cardName->GetText(), card->m_name);
    EXPECT_EQ(window->m_cardLine->GetText(), card->m_line);
    EXPECT_FALSE(card->m_line.empty());
    EXPECT_EQ(window->m_cardPicture->GetSprite(), card->m_picture);
    EXPECT_NE(card->m_picture, nullptr);
    names.push_back(card->m_name);
    // Placements and request names are for the log, not the player.
    std::vector<engine::Text*> texts;
    window->GetGameObject().GetComponentsInChildren(texts, true);
    // Without this minimum the loop below would pass on an empty list.
    EXPECT_GE(texts.size(), 4u);
    for (const engine::Text* text : texts) {
      EXPECT_EQ(text->GetText().find("inter_"), std::string::npos) << text->GetText();
      EXPECT_EQ(text->GetText().find("rewarded_"), std::string::npos) << text->GetText();
    }
    window->OnClickedClose();
    RunSeconds(1.5f);  // closed, and the next one loaded
  }
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
}

TEST_F(UIAdPresenterTest, AHouseCardTableTakesTurnsAndCopesWithNoCards) {
  ads::AdHouseCardTable table;
  // An empty table has to answer null before any remainder is taken, because a modulo by zero is
  // undefined.
  EXPECT_EQ(table.CardFor(0), nullptr);
  table.m_cards.resize(3);
  // Numbers past the end wrap round: with three cards, 3 gives card 0 and 7 gives card 1.
  for (unsigned number : {0u, 1u, 2u, 3u, 7u}) {
    EXPECT_EQ(table.CardFor(number), &table.m_cards[number % 3]) << number;
  }
}

TEST_F(UIAdPresenterTest, WithoutAUIManagerTheAdvertisementRunsUnseen) {
  engine::Destroy(&Manager().GetGameObject());
  RunFrames(1);
  std::vector<bool> results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", [&](bool r) { results.push_back(r); });
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning,
                           "advertisement window unavailable; the advertisement runs unseen"));
  // The ad keeps its own time, so 10.2 s still completes the 10 s video and earns the reward with
  // no window to show it.
  RunSeconds(10.2f);
  EXPECT_EQ(results, std::vector<bool>{true});
}

// Exit code 0 from the generator's check mode means the committed files match; its output is
// printed on a mismatch. Machines without python3 skip the test.
TEST(AdHouseCardsContentTest, CommittedFilesAreWhatTheGeneratorWrites) {
  if (pftest::FindProgram("python3").empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  std::string output;
  EXPECT_EQ(pftest::RunProcess(
                {"python3", std::string(PF_SOURCE_DIR) + "/tools/make_house_cards.py", "--check"}, &output),
            0)
      << output;
}

}  // namespace
