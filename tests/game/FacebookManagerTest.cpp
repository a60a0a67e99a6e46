/*
 * Drives the analytics manager through direct calls and through the game's static level and
 * rewarded-ad events, then looks at where the news ends up. Three outlets are compared: the local
 * store file, the simulated app-analytics SDK and a recording tracking service. Named events wait
 * in the manager's queue until the app-analytics SDK reports ready and a frame runs, whereas level
 * progress reaches the tracking service at once. The fixture owns the consent flags and the
 * readiness switch, so a test sets these first and then sends events and runs frames.
 */
#include "game/FacebookManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AnalyticsRecorder.h"
#include "ads/AnalyticsStore.h"
#include "ads/RecordingAnalyticsService.h"
#include "ads/SimulatedAppAnalytics.h"
#include "ads/VantrelSDK.h"
#include "engine/scene/GameObject.h"
#include "game/FirebaseApp.h"
#include "game/IFirebase.h"
#include "game/KitFirebase.h"
#include "game/LevelManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "tests/helper_kit/ui/UiTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

/// The app-analytics SDK's readiness as the test sets it.
class AnalyticsTestFirebase final : public game::IFirebase {
 public:
  // Null is how the SDK says it is not ready yet; flipping the flag makes the next query succeed.
  game::FirebaseApp* GetFirebaseApp() override {
    return ready ? &game::FirebaseApp::DefaultInstance() : nullptr;
  }
  bool ready = false;
};

/// The analytics manager with the publisher SDK over a data folder of its own, the player's
/// consents in memory (analytics given unless a test says otherwise) and the app-analytics SDK's
/// readiness in the test's hands.
class FacebookManagerTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.dataDir = m_data.Path(); }
  void SetUp() override {
    pftest::EngineTest::SetUp();
    m_consent.analytics = true;
    // The SDK keeps a static pointer to this fixture member, which is why TearDown has to clear
    // it. It is set before the SDK object is created.
    ads::VantrelSDK::SetConsentStore(&m_consent);
    m_sdk = ads::VantrelSDKBehaviour::GetOrCreate();
    ASSERT_NE(m_sdk, nullptr);
    auto tracking = std::make_unique<ads::RecordingAnalyticsService>();
    // The raw pointer is taken before ownership moves to the SDK, and is valid only while the SDK
    // keeps this service.
    m_tracking = tracking.get();
    m_sdk->SetAnalyticsService(std::move(tracking));
    m_manager = engine::GameObject::Create("Analytics")->AddComponent<game::FacebookManager>();
    m_manager->SetFirebase(&m_firebase);
  }
  void TearDown() override {
    // Cleared before the fixture and its consent member are destroyed, so that no later test
    // reaches a dangling store.
    ads::VantrelSDK::SetConsentStore(nullptr);
    pftest::EngineTest::TearDown();
  }
  /// The names and parameters in the local store, in order.
  std::vector<std::string> Stored() {
    // Each row becomes the name, a space and the parameter JSON, for example "session_start {}". A
    // store that cannot be opened gives an empty list, so a file not yet created reads as no
    // events.
    std::vector<std::string> rows;
    std::string error;
    auto store = ads::AnalyticsStore::OpenForReading(m_sdk->Recorder().Path(), error);
    if (store == nullptr) {
      return rows;
    }
    store->ForEachRow(
        [&](const ads::AnalyticsStore::Row& row) { rows.push_back(row.name + " " + row.parametersJson); },
        error);
    return rows;
  }

  pftest::TempDir m_data;
  pftest::UiTestConsentStore m_consent;
  AnalyticsTestFirebase m_firebase;
  ads::VantrelSDKBehaviour* m_sdk = nullptr;
  ads::RecordingAnalyticsService* m_tracking = nullptr;
  game::FacebookManager* m_manager = nullptr;
};

TEST_F(FacebookManagerTest, EventsQueuedBeforeTheSdkIsReadyAreSentOnceInOrder) {
  m_manager->LogAppEvent(std::string_view("session_start"));
  const ads::AnalyticsParameters parameters{{"count", int32_t{3}}, {"name", std::string("a \"b\"")}};
  m_manager->LogAppEvent("custom", &parameters);
  m_manager->LogAppEvent("click_settings", nullptr);
  // Several frames pass while the SDK is not ready, showing that the queue holds the events
  // instead of dropping them.
  RunFrames(5);
  EXPECT_EQ(m_manager->QueuedEvents(), 3u);
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(m_sdk->AppAnalytics().EventCount(), 0);

  m_firebase.ready = true;
  // One frame is enough to empty the whole queue, not one event per frame.
  RunFrames(1);
  EXPECT_EQ(m_manager->QueuedEvents(), 0u);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"session_start {}", R"(custom {"count":3,"name":"a \"b\""})",
                                                "click_settings {}"}));
  ASSERT_EQ(m_sdk->AppAnalytics().EventCount(), 3);
  EXPECT_EQ(m_sdk->AppAnalytics().RecentEvents()[1].name, "custom");
  // Further frames would send the events again if they had stayed queued.
  RunFrames(3);
  EXPECT_EQ(Stored().size(), 3u);  // nothing twice
  EXPECT_EQ(m_sdk->AppAnalytics().EventCount(), 3);
}

TEST_F(FacebookManagerTest, WithoutAnalyticsConsentNothingIsKeptOrSent) {
  m_consent.analytics = false;
  // Advertising consent is given on purpose: it must not stand in for the missing analytics
  // consent.
  m_consent.advertising = true;
  // With the SDK ready from the start, readiness cannot be what holds the events back.
  m_firebase.ready = true;
  m_manager->LogAppEvent(std::string_view("session_start"));
  game::LevelManager::OnGameplayStart().Invoke(0);
  RunFrames(2);
  EXPECT_EQ(m_manager->QueuedEvents(), 0u);  // handed on; the services dropped them
  // The recorder must not even create its file without consent.
  EXPECT_FALSE(std::filesystem::exists(m_sdk->Recorder().Path()));
  EXPECT_EQ(m_sdk->AppAnalytics().EventCount(), 0);
  EXPECT_TRUE(m_tracking->Events().empty());
}

TEST_F(FacebookManagerTest, LevelNewsIsTrackedAndACompletionQueuesItsLevelEvent) {
  m_firebase.ready = true;
  game::LevelManager::OnGameplayStart().Invoke(2);
  game::LevelManager::OnLevelFailed().Invoke(2);
  m_manager->OnLevelRestart();  // the HUD's restart, outside any level: index -1
  game::LevelManager::OnGameplayStart().Invoke(2);
  game::LevelManager::OnLevelCompleted().Invoke(2);
  // No frame has run yet, so these five records were made directly by the callbacks. Level indices
  // are zero-based and reported one higher: index 2 becomes level 3, and the restart's -1 becomes
  // 0, recorded as a failure.
  ASSERT_EQ(m_tracking->Events().size(), 5u);
  const std::vector<std::pair<ads::ProgressionStatus, int>> expected = {
      {ads::ProgressionStatus::Start, 3},    {ads::ProgressionStatus::Fail, 3},
      {ads::ProgressionStatus::Fail, 0},     {ads::ProgressionStatus::Start, 3},
      {ads::ProgressionStatus::Complete, 3},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m_tracking->Events()[i].status, expected[i].first) << i;
    EXPECT_EQ(m_tracking->Events()[i].level, expected[i].second) << i;
    EXPECT_EQ(m_tracking->Events()[i].detail1, "");
  }
  // The named events, unlike the tracked progress, need a frame to leave the queue.
  RunFrames(1);
  const std::vector<std::string> stored = Stored();
  // Five level events plus one extra: the completion also queues an event named after its level,
  // which comes last.
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[0], R"(level_start {"level_number":3})");
  EXPECT_EQ(stored[4], R"(level_complete {"level_number":3})");
  EXPECT_EQ(stored[5], "level_3 {}");
}

TEST_F(FacebookManagerTest, RewardedAdNewsCarriesItsNamesAndTheMergedName) {
  m_firebase.ready = true;
  for (const char* event : {"rv_clicked", "rv_reward", "rv_closed"}) {
    game::GameRewardedAdButton::OnAnalyticsEvent.Invoke(event, "rv_bonus_level_4", "level_selection");
  }
  RunFrames(1);
  // The merged name joins the type and the placement with an underscore. The store keeps the
  // parameters in the order they were given, so this text depends on that order.
  const std::string parameters =
      R"({"rewarded_type_name":"rv_bonus_level_4","placement_name":"level_selection",)"
      R"("name_merged":"rv_bonus_level_4_level_selection"})";
  EXPECT_EQ(Stored(), (std::vector<std::string>{"rv_clicked " + parameters, "rv_reward " + parameters,
                                                "rv_closed " + parameters}));
}

TEST_F(FacebookManagerTest, TheAppAnalyticsSdkGetsTypedParametersAndUnknownKindsAreLeftOut) {
  // A direct send has no queue behind it. The count of two further down shows that this event was
  // not sent later.
  EXPECT_FALSE(game::KitFirebase::SendEvent(&m_firebase, "early", nullptr));  // not ready: dropped
  m_firebase.ready = true;
  // One value of each kind. 1 << 40 does not fit in 32 bits, so a narrowing conversion would show.
  const ads::AnalyticsParameters parameters{
      {"i", int32_t{-7}}, {"l", int64_t{1} << 40}, {"f", 0.5f}, {"d", 2.25}, {"s", std::string("text")},
      {"b", true},        {"n", std::monostate{}}};
  EXPECT_TRUE(game::KitFirebase::SendEvent(&m_firebase, "typed", &parameters));
  EXPECT_TRUE(game::KitFirebase::SendEvent(&m_firebase, "bare", nullptr));
  ASSERT_EQ(m_sdk->AppAnalytics().EventCount(), 2);
  const ads::SimulatedAppAnalytics::Event& typed = m_sdk->AppAnalytics().RecentEvents()[0];
  // Seven go in and five come out: the bool and the empty value are left out with an error each,
  // and the event itself is still sent. Integers arrive as int64_t and floating-point values as
  // double.
  ASSERT_EQ(typed.parameters.size(), 5u);
  EXPECT_EQ(std::get<int64_t>(typed.parameters[0].value), -7);
  EXPECT_EQ(std::get<int64_t>(typed.parameters[1].value), int64_t{1} << 40);
  EXPECT_EQ(std::get<double>(typed.parameters[2].value), 0.5);
  EXPECT_EQ(std::get<double>(typed.parameters[3].value), 2.25);
  EXPECT_EQ(std::get<std::string>(typed.parameters[4].value), "text");
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "firebase parameter conversion: unknown type: bool"));
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "firebase parameter conversion: unknown type: null"));
  EXPECT_TRUE(m_sdk->AppAnalytics().RecentEvents()[1].parameters.empty());
}

}  // namespace
