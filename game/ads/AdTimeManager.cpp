/*
 * Decides from authored thresholds, stored close times and the completed level count whether an
 * advertisement or a review request is permitted now, and drives the review request to its end.
 * Awake publishes the live instance, and Create has to run before the permission checks, which
 * assert it. A review goes from ShowReviewPromptIfAllowed to the client's request, then
 * OnReviewRequested, the launch and OnReviewLaunched; without a client it goes to OpenReviewPrompt
 * instead. Client results are delivered through Update, so the component must keep ticking while a
 * request runs. The pending flag ties these steps together and blocks a second request.
 */
#include "game/ads/AdTimeManager.h"

#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "game/ads/SimulatedReviewClient.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/ui/UIManager.h"
#include "helper_kit/ui/UIReviewPrompt.h"

namespace game {

engine::Ref<AdTimeManager> AdTimeManager::s_instance;

PF_DEFINE_COMPONENT(AdTimeManager) {
  type.Field("m_reviewPromptPrefab", &AdTimeManager::m_reviewPromptPrefab);
  type.Field("m_reviewPromptUILayer", &AdTimeManager::m_reviewPromptUILayer);
  type.Field("ad_inter", &AdTimeManager::ad_inter);
  type.Field("ad_reward", &AdTimeManager::ad_reward);
  type.Field("ad_banner", &AdTimeManager::ad_banner);
  type.Field("min_level_interstitial", &AdTimeManager::min_level_interstitial);
  type.Field("interstitial_timer", &AdTimeManager::interstitial_timer);
  type.Field("ad_reward_frequency", &AdTimeManager::ad_reward_frequency);
  type.Field("rv_inter_delay", &AdTimeManager::rv_inter_delay);
  type.Field("review_prompt_enabled", &AdTimeManager::review_prompt_enabled);
  type.Field("review_prompt_min_levels_completed", &AdTimeManager::review_prompt_min_levels_completed);
  type.Field("review_prompt_frequency", &AdTimeManager::review_prompt_frequency);
  type.Field("m_useCustomReviewPrompt", &AdTimeManager::m_useCustomReviewPrompt);
}

void AdTimeManager::Awake() {
  s_instance = this;
}

void AdTimeManager::OnDestroy() {
  // A newer manager may already have replaced this one in Awake; clearing the reference then would
  // hide the live instance, so only the current holder resets it.
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
}

void AdTimeManager::Create(int adIdRewarded) {
  if (m_isCreated) {
    return;
  }
  m_adIdRewarded = adIdRewarded;
  m_isCreated = true;
  // A client given through SetReviewClient before this call is kept. Without a store sheet the
  // pointer stays null, and ShowReviewPromptIfAllowed reads that null as the sign to use the
  // game's own prompt.
  if (!m_gpReviewManager && HasStoreReviewSheet()) {
    m_gpReviewManager = std::make_unique<SimulatedReviewClient>();
  }
}

bool AdTimeManager::HasStoreReviewSheet() {
  const std::string_view platform = engine::Application::Platform();
  return platform == "android" || platform == "ios";
}

void AdTimeManager::SetReviewClient(std::unique_ptr<InAppReviewClient> client) {
  // Once created, the client may have a request in flight whose completion it still has to
  // deliver, so it is no longer exchanged.
  if (!m_isCreated) {
    m_gpReviewManager = std::move(client);
  }
}

bool AdTimeManager::IsNetworkReachable() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

float AdTimeManager::TimeSince(float storedTime) {
  // The close times start at 0, so 0 doubles as the mark for an advertisement that has not closed
  // yet. The exact comparison works because the value is either that untouched 0 or a clock
  // reading.
  if (storedTime == 0.0f) {
    return std::numeric_limits<float>::max();
  }
  return engine::Time::RealtimeSinceStartup() - storedTime;
}

float AdTimeManager::TimeSinceLastRewardedAdClosed() const {
  return TimeSince(m_timeLastRewardedAdClosed);
}

float AdTimeManager::TimeSinceLastInterstitialAdClosed() const {
  return TimeSince(m_timeLastInterstitialAdClosed);
}

void AdTimeManager::SetTimeLastRewardedAdClosedNow() {
  m_timeLastRewardedAdClosed = engine::Time::RealtimeSinceStartup();
}

void AdTimeManager::SetTimeLastInterstitialAdClosedNow() {
  m_timeLastInterstitialAdClosed = engine::Time::RealtimeSinceStartup();
}

bool AdTimeManager::IsAllowedToShowInterstitialAd() const {
  helperkit::KitAssert::Check(m_isCreated);
  // With the default threshold of 3, a player with 2 completed levels is refused and one with 3
  // passes.
  if (ad_inter == 0 || GetLevelsCompletedCount() < min_level_interstitial) {
    return false;
  }
  // Both gaps must have passed, and a gap of exactly the threshold counts. With interstitial_timer
  // 15 and the last close at 100 s, 112 s gives 12 and is refused, while 115 s gives 15 and
  // passes. An rv_inter_delay of 0 adds no wait after a rewarded advertisement.
  if (TimeSinceLastInterstitialAdClosed() < static_cast<float>(interstitial_timer) ||
      TimeSinceLastRewardedAdClosed() < static_cast<float>(rv_inter_delay)) {
    return false;
  }
  if (!IsNetworkReachable()) {
    return false;
  }
  // The lookup is kept in m_uiManager after it first succeeds. With no UI manager the consent
  // state cannot be read, so the answer is no.
  const helperkit::UIManager* ui = helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase);
  return ui != nullptr && ui->IsPrivacyPolicyDone();
}

bool AdTimeManager::IsAllowedToShowRewardedAd() const {
  helperkit::KitAssert::Check(m_isCreated);
  return ad_reward != 0 && TimeSinceLastRewardedAdClosed() >= static_cast<float>(ad_reward_frequency) &&
         IsNetworkReachable();
}

float AdTimeManager::TimeSinceLastReviewPrompt() const {
  const std::string text = engine::PlayerPrefs::GetString(m_timeLastReviewPromptKey, "0");
  std::int64_t binary = 0;
  const char* end = text.data() + text.size();
  // The whole text has to be one number: trailing characters leave ptr short of end, and empty or
  // overflowing text sets ec. The default "0" for a missing preference parses well and is caught
  // by the zero test, so each of these cases reads as never asked.
  const auto [ptr, ec] = std::from_chars(text.data(), end, binary);
  if (ec != std::errc() || ptr != end || binary == 0) {
    return std::numeric_limits<float>::max();
  }
  const std::optional<engine::DateTime> last = engine::DateTime::FromBinary(binary);
  const std::optional<engine::DateTime> now = engine::DateTime::FromTicks(engine::Time::UtcNowTicks());
  if (!last || !now) {
    return std::numeric_limits<float>::max();
  }
  return static_cast<float>((*now - *last).TotalSeconds());
}

void AdTimeManager::SetTimeLastReviewPromptNow() {
  const std::optional<engine::DateTime> now =
      engine::DateTime::FromTicks(engine::Time::UtcNowTicks(), engine::DateTimeKind::Utc);
  // If the clock's ticks give no valid date, the earlier stored time is left as it was.
  if (now) {
    engine::PlayerPrefs::SetString(m_timeLastReviewPromptKey, std::to_string(now->ToBinary()));
  }
}

bool AdTimeManager::IsAllowedToShowReviewPrompt() const {
  helperkit::KitAssert::Check(m_isCreated);
  // The pending flag is cleared only after a successful launch, so a failed request, or the game's
  // own prompt having been opened, blocks further requests for as long as this manager lives.
  if (review_prompt_enabled == 0 || m_gpReviewRequestPending) {
    return false;
  }
  if (m_useCustomReviewPrompt && helperkit::UIReviewPrompt::HasDoneReview()) {
    return false;
  }
  // With the defaults of 2 levels and 180 seconds, a request made 120 seconds ago still refuses
  // and one made 180 seconds ago passes. A clock set back gives a negative gap, which refuses
  // until the clock catches up.
  return GetLevelsCompletedCount() >= review_prompt_min_levels_completed &&
         TimeSinceLastReviewPrompt() >= static_cast<float>(review_prompt_frequency);
}

void AdTimeManager::ShowReviewPromptIfAllowed() {
  if (!IsAllowedToShowReviewPrompt()) {
    return;
  }
  // Time, seen mark and pending flag are set before either path starts, so the gap counts from the
  // attempt, whatever its outcome, and a repeated call is refused at once.
  SetTimeLastReviewPromptNow();
  SaveHasSeenReviewPrompt();
  m_gpReviewRequestPending = true;
  if (!m_gpReviewManager) {
    OpenReviewPrompt();
    return;
  }
  engine::Log::Info("android request review via native ui");
  engine::Log::Info("RequestReviewFlow");
  // The completion arrives in a later frame, so it holds a Ref and checks it instead of capturing
  // a bare this; a result for a destroyed manager is dropped.
  engine::Ref<AdTimeManager> self(this);
  m_gpReviewManager->RequestReviewFlow([self](ReviewErrorCode error, ReviewTicket ticket) {
    if (AdTimeManager* manager = self.Get()) {
      manager->OnReviewRequested(error, ticket);
    }
  });
}

void AdTimeManager::OpenReviewPrompt() {
  helperkit::UIManager* ui = helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase);
  if (ui == nullptr || m_reviewPromptPrefab == nullptr) {
    engine::Log::Error("review prompt not shown: no UI manager or no prompt template");
    return;
  }
  engine::Log::Info("review request via the game's own prompt");
  // The cast gives null both when no element was activated and when the element is of another
  // type, so the check below covers both. The Ref lets GetReviewPrompt return null once the prompt
  // is gone.
  m_reviewPrompt = dynamic_cast<helperkit::UIReviewPrompt*>(ui->ActivateUniqueUIElement(
      m_reviewPromptPrefab.get(), helperkit::UILifeTime::Permanent, true, m_reviewPromptUILayer));
  if (m_reviewPrompt.Get() == nullptr) {
    engine::Log::Error("review prompt not shown: the template has no UIReviewPrompt");
  }
}

void AdTimeManager::OnReviewRequested(ReviewErrorCode error, ReviewTicket ticket) {
  // Returning here leaves the pending flag set, which keeps a failing service from being asked
  // again and again during the run.
  if (error != ReviewErrorCode::NoError) {
    engine::Log::Error("request review prompt process error: " + engine::EnumName(error));
    return;
  }
  // The ticket is kept for the length of the launch and dropped in OnReviewLaunched, on success
  // and on error alike.
  m_gpReviewInfo = ticket;
  engine::Log::Info("LaunchReviewFlow");
  engine::Ref<AdTimeManager> self(this);
  m_gpReviewManager->LaunchReviewFlow(ticket, [self](ReviewErrorCode launchError) {
    if (AdTimeManager* manager = self.Get()) {
      manager->OnReviewLaunched(launchError);
    }
  });
}

void AdTimeManager::OnReviewLaunched(ReviewErrorCode error) {
  m_gpReviewInfo.reset();
  if (error != ReviewErrorCode::NoError) {
    engine::Log::Error("launch review prompt process error: " + engine::EnumName(error));
    return;
  }
  engine::Log::Info("review flow completed!");
  // From here the review_prompt_frequency gap, counted from the start of the request, is what
  // holds back the next one.
  m_gpReviewRequestPending = false;
}

void AdTimeManager::Update() {
  // There is no client before Create, nor later where the game's own prompt is used. Elsewhere
  // this call is what makes the request and launch callbacks fire.
  if (m_gpReviewManager) {
    m_gpReviewManager->Update();
  }
}

}  // namespace game
