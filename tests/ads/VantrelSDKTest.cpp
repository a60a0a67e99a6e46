/*
 * Tests the ad SDK's rules without real windows: when a request is accepted, how it ends, when the
 * game is paused and what analytics may send. A request passes from the static calls to the
 * service that the test installed, either a recording one ended by hand with Finish or a simulated
 * one that runs on frame time. Results are delivered in a later frame on the main thread, so tests
 * step at least one frame before reading them. Time-scale pauses are counted and have to return to
 * zero after each ad. Switches, simulation overrides and the consent store are set statically and
 * are put back afterwards.
 */
#include "ads/VantrelSDK.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/LoggingAnalyticsService.h"
#include "ads/RecordingAdService.h"
#include "ads/RecordingAnalyticsService.h"
#include "ads/SimulatedAdService.h"
#include "ads/VantrelAdController.h"
#include "ads/VantrelSDKSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "helper_kit/TimeScaleManager.h"
#include "tests/helper_kit/ui/UiTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

/// A presenter that remembers what it was asked to show and lets the test press close.
class VantrelFakePresenter final : public ads::IAdPresenter {
 public:
  // Kept apart from the presenter and shared with the test, because the presenter itself is moved
  // into the service and is out of the test's reach.
  struct Log {
    int opens = 0;
    int closes = 0;
    std::vector<int> secondsShown;
    std::optional<ads::AdKind> kind;
    // Stays callable after the ad has ended, until the next Open replaces it, so a test can press
    // close twice or too late.
    std::function<void()> onClosed;
    bool open = false;
  };
  explicit VantrelFakePresenter(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
  bool Open(ads::AdKind kind, const std::string&, std::function<void()> onClosedByPlayer) override {
    ++m_log->opens;
    m_log->kind = kind;
    m_log->onClosed = std::move(onClosedByPlayer);
    m_log->open = true;
    return true;
  }
  void SetSecondsLeft(int seconds) override { m_log->secondsShown.push_back(seconds); }
  // Counts closes requested from the SDK's side. It does not call onClosed, so a close by the
  // player and a close by the SDK can be told apart.
  void Close() override {
    ++m_log->closes;
    m_log->open = false;
  }

 private:
  std::shared_ptr<Log> m_log;
};

/// An engine with a time-scale manager and the SDK's behaviour; each test picks its services.
class VantrelSDKTest : public pftest::EngineTest {
 protected:
  // The time-scale manager exists before the SDK so that ads can pause the game from the start.
  // The SDK is given the same settings object that m_settings keeps, which lets a test change a
  // setting in place. The recording analytics service is handed over, and only a raw pointer to it
  // is kept.
  void SetUp() override {
    pftest::EngineTest::SetUp();
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    m_sdk = ads::VantrelSDKBehaviour::GetOrCreate();
    ASSERT_NE(m_sdk, nullptr);
    auto settings = std::make_shared<ads::VantrelSDKSettings>();
    settings->m_interstitialInterval = 10.0f;
    m_settings = settings;
    m_sdk->SetSettings(settings);
    auto analytics = std::make_unique<ads::RecordingAnalyticsService>();
    m_analytics = analytics.get();
    m_sdk->SetAnalyticsService(std::move(analytics));
  }
  // The switches are set through static functions rather than on the fixture's SDK object, so a
  // test that leaves one on would affect the tests after it.
  void TearDown() override {
    ads::VantrelSDK::SetAdsSwitchedOff(false);
    ads::VantrelSDK::SetInterstitialsSwitchedOff(false);
    pftest::EngineTest::TearDown();
  }

  // The reference is good only as long as the SDK keeps this service; after another one is set,
  // call this again. Requests are numbered from 0 for each new service, and Finish takes that
  // number.
  ads::RecordingAdService& UseRecordingService() {
    auto service = std::make_unique<ads::RecordingAdService>();
    ads::RecordingAdService& ref = *service;
    m_sdk->SetAdService(std::move(service));
    return ref;
  }
  /// The simulated service with 2 s interstitials, 3 s rewarded ads and no loading time.
  std::shared_ptr<VantrelFakePresenter::Log> UseSimulatedService(float loadSeconds = 0.0f) {
    auto log = std::make_shared<VantrelFakePresenter::Log>();
    m_sdk->SetAdService(
        std::make_unique<ads::SimulatedAdService>(std::make_unique<VantrelFakePresenter>(log),
                                                  ads::SimulatedAdService::Timing{2.0f, 3.0f, loadSeconds}));
    return log;
  }
  /// Runs frames until `seconds` of real time have passed (1/60 s frames).
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Owned by the engine through its game object, so it must not be used once that object is
  // destroyed.
  ads::VantrelSDKBehaviour* m_sdk = nullptr;
  std::shared_ptr<ads::VantrelSDKSettings> m_settings;
  // Owned by the SDK; it must not be used after a test installs another analytics service.
  ads::RecordingAnalyticsService* m_analytics = nullptr;
};

/// Results of one rewarded request.
struct VantrelResults {
  std::vector<bool> values;
  std::vector<std::thread::id> threads;
  // The callback captures this, so the struct has to stay in place and outlive the request. One
  // entry is added per call, which makes the size of values the number of answers received.
  ads::VantrelSDKBehaviour::RewardedVideoResultDelegate Callback() {
    return [this](bool rewarded) {
      values.push_back(rewarded);
      threads.push_back(std::this_thread::get_id());
    };
  }
};

TEST_F(VantrelSDKTest, ARewardedVideoWatchedToTheEndRewardsOnceWhileTheGameIsPaused) {
  auto window = UseSimulatedService();
  int starts = 0;
  int stops = 0;
  ads::VantrelSDKBehaviour::OnAdStart.Add(m_sdk, [&] { ++starts; });
  ads::VantrelSDKBehaviour::OnAdStop.Add(m_sdk, [&] { ++stops; });
  ASSERT_TRUE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());

  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
  EXPECT_TRUE(results.values.empty());  // never inside the call
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(window->opens, 1);
  EXPECT_EQ(window->kind, ads::AdKind::Rewarded);
  EXPECT_FALSE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);

  // 150 frames bring the 3 s video to 2.5 s, so no result is due yet. The 36 frames that follow
  // bring it to 3.1 s, past its end.
  RunSeconds(2.5f);
  EXPECT_TRUE(results.values.empty());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // held across the manager's frames
  RunSeconds(0.6f);
  ASSERT_EQ(results.values, std::vector<bool>{true});
  EXPECT_EQ(results.threads[0], std::this_thread::get_id());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(window->closes, 1);
  // One report for each whole second left, not one per frame, and no report of 0.
  EXPECT_EQ(window->secondsShown, (std::vector<int>{3, 2, 1}));  // the countdown
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  // The pause count drops as soon as the ad ends, but the time scale is back at 1 only after the
  // manager has had another frame.
  RunFrames(1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  RunSeconds(1.0f);
  EXPECT_EQ(results.values.size(), 1u);
}

TEST_F(VantrelSDKTest, ClosingARewardedVideoEarlyGivesNoReward) {
  auto window = UseSimulatedService();
  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_coins", results.Callback());
  RunSeconds(1.0f);
  ASSERT_TRUE(window->onClosed);
  window->onClosed();
  window->onClosed();  // a second press changes nothing
  RunFrames(1);
  EXPECT_EQ(results.values, std::vector<bool>{false});
  EXPECT_EQ(window->closes, 0);  // the window closed itself; the SDK does not close it again
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  // Runs well past the moment at which the 3 s video would have ended, to show that its timer no
  // longer produces a second answer.
  RunSeconds(4.0f);
  EXPECT_EQ(results.values.size(), 1u);
}

TEST_F(VantrelSDKTest, AnUnavailableRewardedVideoAnswersNoRewardOnTheNextFrame) {
  struct Case {
    const char* name;
    bool switchedOff;
    bool settingOff;
    bool loaded;
    bool alreadyShowing;
  };
  // Each row has a single reason for refusal and is otherwise able to show an ad, so a pass cannot
  // come from a different reason. The last row has a video loaded but an interstitial in front of
  // it.
  const std::vector<Case> cases = {
      {"--no-ads", true, false, true, false},
      {"setting off", false, true, true, false},
      {"nothing loaded", false, false, false, false},
      {"another ad on the screen", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads::RecordingAdService& service = UseRecordingService();
    ads::VantrelSDK::SetAdsSwitchedOff(c.switchedOff);
    // Changes the object the SDK already holds, so SetSettings need not be called again.
    m_settings->m_adsEnabled = !c.settingOff;
    service.SetReady(ads::AdKind::Rewarded, c.loaded);
    if (c.alreadyShowing) {
      ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
      ASSERT_EQ(service.Requests().size(), 1u);
    }
    EXPECT_FALSE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
    VantrelResults results;
    ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
    EXPECT_TRUE(results.values.empty());
    RunFrames(1);
    EXPECT_EQ(results.values, std::vector<bool>{false});
    // The single request in the last case is the interstitial itself; the refused video never
    // reaches the service.
    EXPECT_EQ(service.Requests().size(), c.alreadyShowing ? 1u : 0u);
    // Put everything back for the next case.
    if (c.alreadyShowing) {
      // The interstitial has to end before the service is taken away, so that its pause is given
      // back and the next case starts with none.
      service.Finish(0, ads::AdOutcome::Completed);
      RunFrames(1);
    }
    ads::VantrelSDK::SetAdsSwitchedOff(false);
    m_settings->m_adsEnabled = true;
    m_sdk->Controller().SetService(nullptr);
    // The interstitial that just ended started the interval; clearing it keeps one case from
    // influencing the next.
    m_sdk->Controller().ResetInterstitialInterval();
    EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  }
}

TEST_F(VantrelSDKTest, EachRequestGetsExactlyOneResultOnTheMainThread) {
  ads::RecordingAdService& service = UseRecordingService();
  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
  ASSERT_EQ(service.Requests().size(), 1u);

  // The service reports from its own thread, twice.
  std::thread reporter([&] {
    service.Finish(0, ads::AdOutcome::Completed);
    service.Finish(0, ads::AdOutcome::ClosedEarly);
  });
  // Joining first guarantees that both reports are in before the frame runs. The list is still
  // empty afterwards, which shows that a report waits for the main thread instead of calling back
  // from the reporter.
  reporter.join();
  EXPECT_TRUE(results.values.empty());
  RunFrames(1);
  // The first report counts: Completed gives true, and the ClosedEarly after it is dropped with
  // the warning checked below.
  ASSERT_EQ(results.values, std::vector<bool>{true});
  EXPECT_EQ(results.threads[0], std::this_thread::get_id());
  EXPECT_TRUE(
      GetLog().Has(engine::LogLevel::Warning, "advertisement result ignored: the request has already ended"));

  // A late report of the first request does not end the second.
  VantrelResults second;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_coins", second.Callback());
  service.Finish(0, ads::AdOutcome::Completed);
  RunFrames(1);
  EXPECT_TRUE(second.values.empty());
  // Request 1 is the second video. A failed ad answers false, just as an early close does, so the
  // caller still gets its one answer.
  service.Finish(1, ads::AdOutcome::Failed);
  RunFrames(1);
  EXPECT_EQ(second.values, std::vector<bool>{false});
  EXPECT_EQ(results.values.size(), 1u);
}

TEST_F(VantrelSDKTest, InterstitialsKeepTheSDKsIntervalUnlessTold) {
  ads::RecordingAdService& service = UseRecordingService();
  std::vector<std::string> succeeded;
  ads::VantrelSDKBehaviour::OnInterstitialSucceed.Add(
      m_sdk, [&](const ads::VantrelAdSuccess& s) { succeeded.push_back(s.adName); });
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", false);  // the first is free
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].kind, ads::AdKind::Interstitial);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);
  // The true argument lifts the interval but not the rule of one ad at a time.
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_hud_level_restart", true);  // one at a time
  EXPECT_EQ(service.Requests().size(), 1u);
  service.Finish(0, ads::AdOutcome::Completed);
  RunFrames(1);
  EXPECT_EQ(succeeded, std::vector<std::string>{"inter_level_complete"});
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);

  RunSeconds(5.0f);
  // 5 s into an interval of 10 s, so the plain request is skipped and the same request with true
  // goes through.
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_lose_level_restart", false);
  EXPECT_EQ(service.Requests().size(), 1u);
  EXPECT_TRUE(
      GetLog().Has(engine::LogLevel::Info, "interstitial skipped (interval): inter_lose_level_restart"));
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_lose_level_restart", true);
  ASSERT_EQ(service.Requests().size(), 2u);
  service.Finish(1, ads::AdOutcome::Completed);
  RunFrames(1);

  // The interval counts from the end of the last advertisement, rewarded ones included.
  RunSeconds(9.0f);
  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
  service.Finish(2, ads::AdOutcome::Completed);
  RunFrames(1);
  // This is over 18 s after the last interstitial but only 9 s after the video, so the request is
  // still refused and the count stays at 3. Another 1.1 s makes 10.1 s since the video, and the
  // fourth request passes.
  RunSeconds(9.0f);
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", false);
  EXPECT_EQ(service.Requests().size(), 3u);
  RunSeconds(1.1f);
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", false);
  EXPECT_EQ(service.Requests().size(), 4u);

  // Switched off, nothing is asked of the service.
  service.Finish(3, ads::AdOutcome::Completed);
  RunFrames(1);
  ads::VantrelSDK::SetAdsSwitchedOff(true);
  // Passing true does not get past the ads-off switch either.
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
  EXPECT_EQ(service.Requests().size(), 4u);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "interstitial skipped (ads off): inter_level_complete"));
}

TEST_F(VantrelSDKTest, WithInterstitialsSwitchedOffOnlyRewardedVideosAreShown) {
  ads::RecordingAdService& service = UseRecordingService();
  ads::VantrelSDK::SetInterstitialsSwitchedOff(true);
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", false);
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_lose_level_restart",
                                                  true);  // nor ignoring the interval
  EXPECT_TRUE(service.Requests().empty());
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  EXPECT_TRUE(
      GetLog().Has(engine::LogLevel::Info, "interstitial skipped (interstitials off): inter_level_complete"));

  ASSERT_TRUE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
  ASSERT_EQ(service.Requests().size(), 1u);
  EXPECT_EQ(service.Requests()[0].kind, ads::AdKind::Rewarded);
  service.Finish(0, ads::AdOutcome::Completed);
  RunFrames(1);
  EXPECT_EQ(results.values, std::vector<bool>{true});

  ads::VantrelSDK::SetInterstitialsSwitchedOff(false);
  // The video has only just ended, so true is needed to keep the interval from hiding what the
  // switch does.
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
  ASSERT_EQ(service.Requests().size(), 2u);
  EXPECT_EQ(service.Requests()[1].kind, ads::AdKind::Interstitial);
}

TEST_F(VantrelSDKTest, ASimulatedInterstitialClosesByItselfOrOnItsCloseButton) {
  auto window = UseSimulatedService();
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
  EXPECT_EQ(window->opens, 1);
  EXPECT_EQ(window->kind, ads::AdKind::Interstitial);
  // 114 frames leave the 2 s ad just short of its end; 12 more make 126 frames, or 2.1 s.
  RunSeconds(1.9f);
  EXPECT_TRUE(window->open);
  EXPECT_TRUE(m_sdk->Controller().IsShowingAd());
  RunSeconds(0.2f);
  EXPECT_FALSE(window->open);
  EXPECT_FALSE(m_sdk->Controller().IsShowingAd());
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);

  ads::VantrelSDK::Monetization::ShowInterstitial("inter_hud_level_restart", true);
  EXPECT_EQ(window->opens, 2);
  window->onClosed();
  RunFrames(1);
  // The controller is asked rather than the log, because the fake clears its open flag only in
  // Close, which a close by the player does not go through.
  EXPECT_FALSE(m_sdk->Controller().IsShowingAd());
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
}

TEST_F(VantrelSDKTest, AShownAdvertisementLoadsAgainBeforeTheNextOne) {
  auto window = UseSimulatedService(1.0f);
  EXPECT_FALSE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());  // loading at start
  RunSeconds(1.1f);
  ASSERT_TRUE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
  RunSeconds(3.2f);
  EXPECT_EQ(results.values, std::vector<bool>{true});
  // About 0.2 s after the video ended the next one is still loading. Had loading begun when the
  // video opened, its 1 s would be long over by now.
  EXPECT_FALSE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
  RunSeconds(1.1f);
  EXPECT_TRUE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
}

TEST_F(VantrelSDKTest, OverTheAdAdapterOnlyARewardedVideoWatchedToTheEndRewards) {
  for (float earlyClose : {0.0f, 1.0f}) {
    SCOPED_TRACE(earlyClose);
    ads::AdSimParameters parameters;
    parameters.earlyClose = earlyClose;
    parameters.latency = 0.1f;
    // The override has to be set before SetSettings, which is what makes the simulated networks
    // read it. With earlyClose at 0 the video runs to its end and rewards; with 1 it is closed
    // early and does not.
    ads::VantrelSDK::SetAdSimulation(parameters);
    m_sdk->SetSettings(m_settings);  // the simulated networks are made again with the override
    RunSeconds(0.5f);
    ASSERT_TRUE(ads::VantrelSDK::Monetization::IsRewardedVideoAvailable());
    VantrelResults results;
    ads::VantrelSDK::Monetization::ShowRewardedVideo("rv_skin", results.Callback());
    // No fixture timing applies here, so the wait follows the length in the settings plus a second
    // of margin.
    RunSeconds(m_settings->m_rewardedSeconds + 1.0f);
    EXPECT_EQ(results.values, std::vector<bool>{earlyClose == 0.0f});
    EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  }
  // The override is static and is cleared so that later tests do not inherit it.
  ads::VantrelSDK::SetAdSimulation(std::nullopt);
}

TEST_F(VantrelSDKTest, ProgressionIsTrackedAndLoggedOnlyWithAnalyticsConsent) {
  // The SDK is given a bare pointer to this local, so the store has to be detached with null
  // before the test returns.
  pftest::UiTestConsentStore consent;
  consent.advertising = true;
  ads::VantrelSDK::Tracking::TrackLevelStart(1, "", "");  // no store: no consent
  ads::VantrelSDK::SetConsentStore(&consent);
  ads::VantrelSDK::Tracking::TrackLevelStart(2, "", "");  // advertising consent alone is not enough
  EXPECT_TRUE(m_analytics->Events().empty());
  consent.analytics = true;

  ads::VantrelSDK::Tracking::TrackLevelStart(3, "", "");
  ads::VantrelSDK::Tracking::TrackLevelFail(3, "", "");
  ads::VantrelSDK::Tracking::TrackLevelComplete(4, "a", "b");
  // Exactly three events also shows that levels 1 and 2 were dropped, not held back and sent once
  // consent came.
  ASSERT_EQ(m_analytics->Events().size(), 3u);
  EXPECT_EQ(m_analytics->Events()[0].status, ads::ProgressionStatus::Start);
  EXPECT_EQ(m_analytics->Events()[1].status, ads::ProgressionStatus::Fail);
  EXPECT_EQ(m_analytics->Events()[2].level, 4);
  EXPECT_EQ(m_analytics->Events()[2].detail2, "b");

  // The shipped service writes the log.
  m_sdk->SetAnalyticsService(std::make_unique<ads::LoggingAnalyticsService>());
  ads::VantrelSDK::Tracking::TrackLevelStart(3, "", "");
  ads::VantrelSDK::Tracking::TrackLevelComplete(7, "a", "b");
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "progression: start level 3"));
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "progression: complete level 7 (a, b)"));

  // Withdrawn: nothing more is sent.
  consent.analytics = false;
  ads::VantrelSDK::Tracking::TrackLevelComplete(8, "", "");
  EXPECT_FALSE(GetLog().Has(engine::LogLevel::Info, "progression: complete level 8"));
  ads::VantrelSDK::SetConsentStore(nullptr);
}

TEST_F(VantrelSDKTest, TheSDKIsOneLongLivedObjectReadyAfterItsFirstFrame) {
  EXPECT_FALSE(ads::VantrelSDKBehaviour::IsAppAnalyticsReady());
  RunFrames(1);
  EXPECT_TRUE(ads::VantrelSDKBehaviour::IsAppAnalyticsReady());
  EXPECT_EQ(ads::VantrelSDKBehaviour::GetOrCreate(), m_sdk);

  // A second one (a scene that carries its own) removes itself.
  engine::GameObject* copy = engine::GameObject::Create("VantrelSDK");
  copy->AddComponent<ads::VantrelSDKBehaviour>();
  // The copy destroys itself during the next frame, which would leave the raw pointer dangling;
  // the Ref reads null instead.
  engine::Ref<engine::GameObject> copyRef(copy);
  RunFrames(1);
  EXPECT_EQ(copyRef.Get(), nullptr);
  EXPECT_EQ(ads::VantrelSDKBehaviour::Instance(), m_sdk);

  // The SDK going away with an advertisement on the screen gives the pause back and calls
  // nobody.
  UseRecordingService();
  VantrelResults results;
  ads::VantrelSDK::Monetization::ShowRewardedVideo("rewarded_skin", results.Callback());
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);
  // The request is never finished, so the pause can only be released by the SDK's own destruction.
  engine::Destroy(&m_sdk->GetGameObject());
  RunFrames(2);
  EXPECT_EQ(ads::VantrelSDKBehaviour::Instance(), nullptr);
  EXPECT_FALSE(ads::VantrelSDKBehaviour::IsAppAnalyticsReady());
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  EXPECT_TRUE(results.values.empty());
}

}  // namespace
