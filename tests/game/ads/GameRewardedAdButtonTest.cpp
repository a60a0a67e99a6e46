/*
 * Follows a rewarded advertisement button from the press to the payout. A press sends a request to
 * the advertisement service, and the result comes back to the button on a later frame as a reward
 * and a close, or a close alone. The service is a recording one whose readiness and results the
 * tests set by hand. Owner callbacks and analytics events go into one shared list, so a test can
 * check their order as well as their presence.
 */
#include "game/ads/GameRewardedAdButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/RecordingAdService.h"
#include "ads/VantrelSDKBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/GameAdTimeManager.h"
#include "helper_kit/TimeScaleManager.h"
#include "tests/support/EngineTest.h"

namespace {

/// The SDK over a recording ad service, the game's pacing, and a button with the component; what
/// the owner and analytics hear is written to one list, in order.
class GameRewardedAdButtonTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    ads::VantrelSDKBehaviour* sdk = ads::VantrelSDKBehaviour::GetOrCreate();
    auto service = std::make_unique<ads::RecordingAdService>();
    // The raw pointer is taken before ownership moves to the SDK and is good only as long as the
    // SDK keeps this service.
    m_service = service.get();
    sdk->SetAdService(std::move(service));
    m_pacing = engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>();
    m_pacing->Create(1);
    m_rv = MakeButton("WatchButton");
    m_analyticsToken = game::GameRewardedAdButton::OnAnalyticsEvent.Add(
        [this](std::string_view name, const std::string& type, const std::string& placement) {
          m_heard.push_back(std::string(name) + "(" + type + "," + placement + ")");
        });
  }
  void TearDown() override {
    // The event is static and its handler captures this fixture; left registered, it would write
    // to a destroyed object during the next test.
    game::GameRewardedAdButton::OnAnalyticsEvent.Remove(m_analyticsToken);
    EngineTest::TearDown();
  }
  // Every button gets the same type and placement, so analytics entries do not tell two buttons
  // apart.
  game::GameRewardedAdButton* MakeButton(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, engine::RectTransform::StaticType());
    object->AddComponent<engine::Button>();
    auto* rv = object->AddComponent<game::GameRewardedAdButton>();
    rv->m_rewardedTypeName = "rv_skin_watchcount_robot";
    rv->m_placementName = "skin_selection";
    return rv;
  }
  /// Wires `rv` so that every callback is written to the list.
  void Wire(game::GameRewardedAdButton& rv) {
    rv.Create([this] { m_heard.push_back("reward"); }, [this] { m_heard.push_back("click"); },
              [this] { m_heard.push_back("close"); });
  }
  // Hands over what was heard since the last call and leaves the list empty, so each check covers
  // one step only. The explicit clear is needed because a moved-from vector has no guaranteed
  // content.
  std::vector<std::string> Take() {
    std::vector<std::string> heard = std::move(m_heard);
    m_heard.clear();
    return heard;
  }

  ads::RecordingAdService* m_service = nullptr;
  game::GameAdTimeManager* m_pacing = nullptr;
  game::GameRewardedAdButton* m_rv = nullptr;
  std::vector<std::string> m_heard;
  uint32_t m_analyticsToken = 0;
};

TEST_F(GameRewardedAdButtonTest, TheButtonIsInteractableOnlyWithPermissionPacingNetworkAndAReadyAd) {
  struct Case {
    bool permission;
    int adReward;
    bool network;
    bool ready;
    bool interactable;
  };
  // The first row meets all four conditions, and each other row breaks exactly one.
  const Case cases[] = {
      {true, 1, true, true, true},   {false, 1, true, true, false}, {true, 0, true, true, false},
      {true, 1, false, true, false}, {true, 1, true, false, false},
  };
  Wire(*m_rv);
  for (const Case& c : cases) {
    m_pacing->ad_reward = c.adReward;
    GetEngine().SetNetworkReachable(c.network);
    m_service->SetReady(ads::AdKind::Rewarded, c.ready);
    // Called after the world has been changed, and checked without running a frame: the button
    // must be up to date as soon as the call returns.
    m_rv->SetInteractable(c.permission);
    EXPECT_EQ(m_rv->GetButton()->GetInteractableSelf(), c.interactable)
        << c.permission << c.adReward << c.network << c.ready;
    // The per-frame refresh agrees once the world changes back.
    m_pacing->ad_reward = 1;
    GetEngine().SetNetworkReachable(true);
    m_service->SetReady(ads::AdKind::Rewarded, true);
    RunFrames(1);
    // The permission is remembered through the refresh, so the row without it stays off although
    // everything else is fine again.
    EXPECT_EQ(m_rv->GetButton()->GetInteractableSelf(), c.permission);
  }
}

TEST_F(GameRewardedAdButtonTest, AWatchedAdvertisementPaysBeforeItClosesAndAnAbandonedOneOnlyCloses) {
  Wire(*m_rv);
  const std::string names = "(rv_skin_watchcount_robot,skin_selection)";
  m_rv->GetButton()->Press();
  // It must add neither a second request nor a second click entry.
  m_rv->GetButton()->Press();  // a second tap while the first advertisement runs
  ASSERT_EQ(m_service->Requests().size(), 1u);
  EXPECT_EQ(m_service->Requests()[0].placement, "skin_selection");
  EXPECT_TRUE(m_rv->IsWaitingOnAd());
  EXPECT_EQ(Take(), (std::vector<std::string>{"click", "rv_clicked" + names}));
  m_service->Finish(0, ads::AdOutcome::Completed);
  RunFrames(1);
  // The reward comes before the close, so an owner that cleans up on close has already been paid.
  // In both pairs the owner hears first and analytics second.
  EXPECT_EQ(Take(), (std::vector<std::string>{"reward", "rv_reward" + names, "close", "rv_closed" + names}));
  EXPECT_FALSE(m_rv->IsWaitingOnAd());

  RunFrames(1);
  m_rv->OnClicked();
  ASSERT_EQ(m_service->Requests().size(), 2u);
  // Closing early leaves out the reward and its event, while the close still reaches the owner.
  m_service->Finish(1, ads::AdOutcome::ClosedEarly);
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"click", "rv_clicked" + names, "close", "rv_closed" + names}));
}

TEST_F(GameRewardedAdButtonTest, AResultWithoutAnAdvertisementOfThisButtonDoesNothing) {
  Wire(*m_rv);
  // Even a result of true is ignored, since this button is not waiting for an advertisement.
  m_rv->OnRVClosed(true);
  EXPECT_TRUE(Take().empty());
  // No advertisement ready: a click that still arrives starts nothing.
  m_service->SetReady(ads::AdKind::Rewarded, false);
  // Calling the handler directly goes past the Button, so the component has to check readiness
  // itself. The owner's click callback must stay silent too.
  m_rv->OnClicked();
  EXPECT_TRUE(m_service->Requests().empty());
  EXPECT_TRUE(Take().empty());
}

TEST_F(GameRewardedAdButtonTest, AResultForADestroyedButtonIsDropped) {
  Wire(*m_rv);
  m_rv->OnClicked();
  // Drops the click entries, so that whatever the list holds later came from the result.
  Take();
  engine::Destroy(&m_rv->GetGameObject());  // its window closed while the advertisement ran
  RunFrames(1);
  m_service->Finish(0, ads::AdOutcome::Completed);
  RunFrames(2);
  EXPECT_TRUE(Take().empty()) << "no reward, no close, no analytics for a button that is gone";

  // A live button's next advertisement is unaffected.
  game::GameRewardedAdButton* other = MakeButton("OtherButton");
  Wire(*other);
  other->OnClicked();
  Take();
  // Requests are numbered across the whole service, so the second button's first advertisement has
  // index 1.
  m_service->Finish(1, ads::AdOutcome::Completed);
  RunFrames(1);
  const std::vector<std::string> heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "reward"), 1);
}

TEST_F(GameRewardedAdButtonTest, OnlyTheThreeActionCreateWiresAndOnlyOnce) {
  EXPECT_EQ(m_rv->GetCreateType(), helperkit::RewardedAdButtonCreateType::RewardReceivedClickedClosed);
  game::GameRewardedAdButton* other = MakeButton("OtherButton");
  // This overload takes two actions, but the button is of the type that needs three, so it logs an
  // error and stays without callbacks.
  other->Create([] {}, [](bool) {});
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "RV Button: wrong create() function used!"));
  EXPECT_FALSE(other->IsCreated());
  other->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(m_service->Requests().empty());

  Wire(*m_rv);
  int secondWiring = 0;
  // The second set of callbacks is refused and the first stays in force: the counter remains 0 and
  // the reward is heard once.
  m_rv->Create([&] { ++secondWiring; }, [&] { ++secondWiring; }, [&] { ++secondWiring; });
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "RV Button 'WatchButton' already created!"));
  m_rv->OnClicked();
  m_service->Finish(0, ads::AdOutcome::Completed);
  RunFrames(1);
  EXPECT_EQ(secondWiring, 0);
  const std::vector<std::string> heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "reward"), 1);
}

}  // namespace
