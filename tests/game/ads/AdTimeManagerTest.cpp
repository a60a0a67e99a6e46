/*
 * Checks when the pacing component allows a store review, an interstitial or a rewarded
 * advertisement, depending on completed levels, elapsed time, switches, the network and the UI
 * manager. SetUp clears the preferences, binds the pacing to a record owned by the fixture, and
 * installs a scripted review client before calling Create. A review runs from
 * ShowReviewPromptIfAllowed through a request callback to a launch callback, spread over frames,
 * while a shared script counts the calls. The time of the last review is stored in the
 * preferences, so tests can backdate it; for the advertisement gaps they run real frames.
 */
#include "game/ads/AdTimeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "game/ads/GameAdTimeManager.h"
#include "game/save/SaveData.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

/// A review service whose answers the test gives, one completion per frame it is asked for.
class AdPacingScriptedReview final : public game::InAppReviewClient {
 public:
  // Shared between the test and the client, because the client itself is moved into the pacing:
  // the test sets the errors and reads the counts here.
  struct Script {
    game::ReviewErrorCode requestError = game::ReviewErrorCode::NoError;
    game::ReviewErrorCode launchError = game::ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
  };
  explicit AdPacingScriptedReview(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
  // Only keeps the callback. The answer comes from Update, so the caller never hears it from
  // inside its own request.
  void RequestReviewFlow(RequestDone done) override {
    ++m_script->requests;
    m_request = std::move(done);
  }
  void LaunchReviewFlow(const game::ReviewTicket&, LaunchDone done) override {
    ++m_script->launches;
    m_launch = std::move(done);
  }
  void Update() override {
    // The callback is taken out and the member cleared before the call, so a new request made from
    // inside the callback is not wiped afterwards. Because of the else branch, a launch asked for
    // by that callback waits for the next Update, which is why a full review takes two frames.
    if (RequestDone request = std::move(m_request)) {
      m_request = nullptr;
      request(m_script->requestError, game::ReviewTicket{7});
    } else if (LaunchDone launch = std::move(m_launch)) {
      m_launch = nullptr;
      launch(m_script->launchError);
    }
  }

 private:
  std::shared_ptr<Script> m_script;
  RequestDone m_request;
  LaunchDone m_launch;
};

/// A UI manager (consent done after Init) and the game's pacing over a record the test fills.
class AdTimeManagerTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The time of the last review lives in the preferences; one left by an earlier test would hold
    // back the first request here.
    engine::PlayerPrefs::DeleteAll();
    // Must be set before InitManager, so that the consent prompt already counts as seen when the
    // manager starts. Interstitials depend on it.
    m_consent.seen = true;
    InitManager(&m_consent);
    m_pacing = engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>();
    m_pacing->SetPlayerRecord(&m_record);
    m_script = std::make_shared<AdPacingScriptedReview::Script>();
    // The client goes in before Create; the last test shows that a later SetReviewClient(nullptr)
    // no longer changes it.
    m_pacing->SetReviewClient(std::make_unique<AdPacingScriptedReview>(m_script));
    m_pacing->Create(1);
  }
  /// Stores a review request made `secondsAgo` before now, as the game writes it.
  static void StoreLastReview(double secondsAgo) {
    const auto now = engine::DateTime::FromTicks(engine::Time::UtcNowTicks(), engine::DateTimeKind::Utc);
    // One second is ten million ticks, so 179 seconds ago means 1,790,000,000 ticks subtracted.
    // The result is stored as the decimal text of its binary form.
    const std::int64_t ticks = now->Ticks() - static_cast<std::int64_t>(secondsAgo * 1e7);
    const auto then = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Utc);
    engine::PlayerPrefs::SetString(game::AdTimeManager::m_timeLastReviewPromptKey,
                                   std::to_string(then->ToBinary()));
  }
  bool Logged(std::string_view text) const {
    return const_cast<AdTimeManagerTest*>(this)->GetLog().Has(engine::LogLevel::Info, text);
  }

  pftest::UiTestConsentStore m_consent;
  // The pacing holds the address of this record, so a test changes a field and the next call
  // already sees it.
  game::SaveData m_record;
  game::GameAdTimeManager* m_pacing = nullptr;
  std::shared_ptr<AdPacingScriptedReview::Script> m_script;
};

TEST_F(AdTimeManagerTest, TheReviewIsAskedForFromTheSecondCompletedLevelAndNotAgainWithinItsGap) {
  m_record.m_numCompletedLevels = 1;
  m_pacing->ShowReviewPromptIfAllowed();
  EXPECT_EQ(m_script->requests, 0);
  EXPECT_FALSE(m_record.m_hasSeenReviewPrompt);

  m_record.m_numCompletedLevels = 2;
  m_pacing->ShowReviewPromptIfAllowed();
  // The request reaches the client at once, but its answer waits for a frame, hence the pending
  // state below.
  EXPECT_EQ(m_script->requests, 1);
  EXPECT_TRUE(m_record.m_hasSeenReviewPrompt);
  EXPECT_TRUE(m_pacing->IsReviewRequestPending());
  EXPECT_TRUE(Logged("android request review via native ui"));
  EXPECT_TRUE(Logged("RequestReviewFlow"));
  RunFrames(2);  // ticket, then the flow
  EXPECT_EQ(m_script->launches, 1);
  EXPECT_TRUE(Logged("LaunchReviewFlow"));
  EXPECT_TRUE(Logged("review flow completed!"));
  EXPECT_FALSE(m_pacing->IsReviewRequestPending());
  // The time of the request was kept: a continue 180 s later is the first that asks again.
  EXPECT_NEAR(m_pacing->TimeSinceLastReviewPrompt(), 2.0f / 60.0f, 1e-3f);
  // The request is no longer pending at this point, so only the gap can refuse this call.
  m_pacing->ShowReviewPromptIfAllowed();
  EXPECT_EQ(m_script->requests, 1);
  StoreLastReview(179.0);
  EXPECT_FALSE(m_pacing->IsAllowedToShowReviewPrompt());
  StoreLastReview(181.0);
  EXPECT_TRUE(m_pacing->IsAllowedToShowReviewPrompt());
}

TEST_F(AdTimeManagerTest, AStoredTimeThatIsNotADateCountsAsNeverAsked) {
  m_record.m_numCompletedLevels = 5;
  const float never = std::numeric_limits<float>::max();
  // The texts cover words, a number followed by letters, zero, a value too large for 64 bits and a
  // negative one. "12abc" must not be read as 12.
  for (const char* stored : {"", "soon", "12abc", "0", "99999999999999999999", "-1"}) {
    engine::PlayerPrefs::SetString(game::AdTimeManager::m_timeLastReviewPromptKey, stored);
    // The largest float is longer than any gap, so a time that cannot be read permits the request
    // instead of blocking it.
    EXPECT_EQ(m_pacing->TimeSinceLastReviewPrompt(), never) << '"' << stored << '"';
    EXPECT_TRUE(m_pacing->IsAllowedToShowReviewPrompt()) << '"' << stored << '"';
  }
}

TEST_F(AdTimeManagerTest, TheGamesOwnCompletedReviewPromptStopsTheStoreRequestOnlyWhenItCounts) {
  m_record.m_numCompletedLevels = 5;
  engine::PlayerPrefs::SetInt(game::AdTimeManager::kReviewPromptDoneKey, 1);
  EXPECT_FALSE(m_pacing->IsAllowedToShowReviewPrompt());
  // The done mark is still stored; it just stops counting once the game's own prompt is not in
  // use.
  m_pacing->m_useCustomReviewPrompt = false;
  EXPECT_TRUE(m_pacing->IsAllowedToShowReviewPrompt());
  // This switch refuses the request although the levels, the gap and the done mark would now all
  // allow it.
  m_pacing->review_prompt_enabled = 0;
  EXPECT_FALSE(m_pacing->IsAllowedToShowReviewPrompt());
}

TEST_F(AdTimeManagerTest, AFailedReviewStepIsLoggedAndKeepsTheRequestPendingForTheRun) {
  struct Case {
    game::ReviewErrorCode request;
    game::ReviewErrorCode launch;
    const char* error;
    int launches;
  };
  // A failed request never reaches the launch, so that case expects no launches, while a failure
  // in the launch itself comes after one.
  const Case cases[] = {
      {game::ReviewErrorCode::ServiceUnavailable, game::ReviewErrorCode::NoError,
       "request review prompt process error: ServiceUnavailable", 0},
      {game::ReviewErrorCode::NoError, game::ReviewErrorCode::InternalError,
       "launch review prompt process error: InternalError", 1},
  };
  for (const Case& c : cases) {
    // The previous case stored the time of its request, which would block this one through the
    // gap.
    engine::PlayerPrefs::DeleteAll();
    auto script = std::make_shared<AdPacingScriptedReview::Script>();
    script->requestError = c.request;
    script->launchError = c.launch;
    auto* pacing = engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>();
    pacing->SetPlayerRecord(&m_record);
    pacing->SetReviewClient(std::make_unique<AdPacingScriptedReview>(script));
    pacing->Create(1);
    m_record.m_numCompletedLevels = 3;
    pacing->ShowReviewPromptIfAllowed();
    // One frame answers the request and one the launch; the third leaves room to spare.
    RunFrames(3);
    EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(script->launches, c.launches);
    EXPECT_TRUE(pacing->IsReviewRequestPending());
    // Pending for the rest of the run, even once the gap has passed.
    StoreLastReview(1000.0);
    // A review 1000 seconds ago is well past the 180 second gap, so only the pending request can
    // hold this call back.
    pacing->ShowReviewPromptIfAllowed();
    EXPECT_EQ(script->requests, 1);
    engine::Destroy(&pacing->GetGameObject());
    RunFrames(1);
  }
}

TEST_F(AdTimeManagerTest, InterstitialsNeedThreeLevelsTheNetworkAndTheConsentPrompt) {
  m_record.m_numCompletedLevels = 2;
  EXPECT_FALSE(m_pacing->IsAllowedToShowInterstitialAd());
  m_record.m_numCompletedLevels = 3;
  EXPECT_TRUE(m_pacing->IsAllowedToShowInterstitialAd());

  GetEngine().SetNetworkReachable(false);
  EXPECT_FALSE(m_pacing->IsAllowedToShowInterstitialAd());
  // Each condition is restored before the next is broken, so every refusal has a single cause.
  GetEngine().SetNetworkReachable(true);

  m_pacing->ad_inter = 0;
  EXPECT_FALSE(m_pacing->IsAllowedToShowInterstitialAd());
  m_pacing->ad_inter = 1;

  // A recorded interstitial holds the next one back for interstitial_timer seconds.
  RunFrames(1);
  m_pacing->SetTimeLastInterstitialAdClosedNow();
  EXPECT_FALSE(m_pacing->IsAllowedToShowInterstitialAd());
  // At 60 frames per second, 902 frames are the 15 seconds of the gap and two frames to spare.
  RunFrames(15 * 60 + 2);
  EXPECT_TRUE(m_pacing->IsAllowedToShowInterstitialAd());
}

TEST_F(AdTimeManagerTest, InterstitialsNeedTheUIManager) {
  m_record.m_numCompletedLevels = 3;
  // Asserted first, so that the refusal below can only come from the missing manager.
  ASSERT_TRUE(m_pacing->IsAllowedToShowInterstitialAd());
  engine::Destroy(&Manager().GetGameObject());
  RunFrames(1);
  EXPECT_FALSE(m_pacing->IsAllowedToShowInterstitialAd());
}

TEST_F(AdTimeManagerTest, RewardedAdvertisementsFollowTheirSwitchGapAndTheNetwork) {
  // The level count is left at its default here; unlike interstitials, rewarded advertisements are
  // allowed without raising it.
  EXPECT_TRUE(m_pacing->IsAllowedToShowRewardedAd());
  m_pacing->ad_reward = 0;
  EXPECT_FALSE(m_pacing->IsAllowedToShowRewardedAd());
  m_pacing->ad_reward = 1;
  GetEngine().SetNetworkReachable(false);
  EXPECT_FALSE(m_pacing->IsAllowedToShowRewardedAd());
  GetEngine().SetNetworkReachable(true);
  // Sets a gap of 30 seconds, which the 1802 frames below outlast by two.
  m_pacing->ad_reward_frequency = 30;
  RunFrames(1);
  m_pacing->SetTimeLastRewardedAdClosedNow();
  EXPECT_FALSE(m_pacing->IsAllowedToShowRewardedAd());
  RunFrames(30 * 60 + 2);
  EXPECT_TRUE(m_pacing->IsAllowedToShowRewardedAd());
}

TEST_F(AdTimeManagerTest, ASecondCreateKeepsTheFirstIdentifierAndReviewClient) {
  game::InAppReviewClient* client = m_pacing->GetReviewClient();
  m_pacing->SetReviewClient(nullptr);
  // SetUp has already called Create(1), so the 9 is ignored and the identifier stays 1.
  m_pacing->Create(9);
  EXPECT_EQ(m_pacing->GetAdIdRewarded(), 1);
  EXPECT_EQ(m_pacing->GetReviewClient(), client);
  EXPECT_EQ(game::AdTimeManager::Instance(), m_pacing);
}

}  // namespace
