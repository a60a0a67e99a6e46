#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/ads/InAppReviewClient.h"
#include "helper_kit/IAdTimeManager.h"
#include "helper_kit/ui/UIReviewPrompt.h"

namespace helperkit {
class UIManager;
}

namespace game {

/// The gatekeeper for advertisements and the store's review request. It answers, from authored
/// switches and thresholds, whether an interstitial may be shown now, whether a rewarded
/// advertisement may be offered now and whether the player may be asked for a store review now,
/// and it runs the review request: through the platform's in-app review client where the platform
/// has a store review sheet (ticket, then launch), otherwise (the desktop) by opening the game's
/// own review prompt, UIReviewPrompt, whose rating is remembered across runs.
///
/// Abstract: a game subclass answers how many levels the player completed and whether the player
/// has seen the review request. Times since start-up are real seconds; a stored time of 0 means
/// never, which reads as the largest finite float and passes every gap test. The last review
/// time survives restarts in the preference "time_last_review_prompt" (UTC binary date as
/// decimal text). The live component is `Instance()` from creation to destruction. Main thread
/// only.
class AdTimeManager : public engine::Component, public helperkit::IAdTimeManager {
  PF_COMPONENT(AdTimeManager, engine::Component)
 public:
  /// Preference key of the last review request.
  static constexpr const char* m_timeLastReviewPromptKey = "time_last_review_prompt";
  /// Preference set by the game's own review prompt once the player rated there.
  static constexpr const char* kReviewPromptDoneKey = helperkit::UIReviewPrompt::m_playerPrefKeyReviewPrompt;

  /// The live manager (the latest created), or null.
  static AdTimeManager* Instance() { return s_instance.Get(); }

  /// Only the first call has an effect: stores the identifier, marks the manager created and, on a
  /// platform with a store review sheet, makes the review client (the simulated one unless
  /// SetReviewClient gave another first). On the desktop there is no client unless one was given.
  void Create(int adIdRewarded) override;
  bool IsCreated() const { return m_isCreated; }
  int GetAdIdRewarded() const { return m_adIdRewarded; }
  /// Replaces the review client before Create (tests give a scripted one). Ignored after Create.
  void SetReviewClient(std::unique_ptr<InAppReviewClient> client);
  InAppReviewClient* GetReviewClient() const { return m_gpReviewManager.get(); }

  /// Interstitials on, enough levels completed, the gaps since the last interstitial and the last
  /// rewarded advertisement passed, the network reachable, and the consent prompt done.
  bool IsAllowedToShowInterstitialAd() const;
  /// Rewarded advertisements on, the gap since the last one passed, and the network reachable.
  bool IsAllowedToShowRewardedAd() const;
  /// Review requests on, none pending, the game's own prompt not completed (with
  /// m_useCustomReviewPrompt), enough levels completed and the gap since the last request passed.
  bool IsAllowedToShowReviewPrompt() const;
  /// When allowed: stores the request time, marks the review request seen and marks a request
  /// pending; then, with a review client, logs "android request review via native ui" and starts
  /// the review routine, and without one opens the game's own prompt (m_reviewPromptPrefab on
  /// m_reviewPromptUILayer through the UI manager). The prompt's request stays pending for the
  /// run: a player who closed it unrated is asked again in a later run, one who rated never again.
  void ShowReviewPromptIfAllowed() override;

  float TimeSinceLastRewardedAdClosed() const;
  float TimeSinceLastInterstitialAdClosed() const;
  /// Seconds from the stored last review request to now (UTC); the largest finite float when the
  /// preference is missing, not a 64-bit number, 0, or not a valid date. Negative when the clock
  /// was set back.
  float TimeSinceLastReviewPrompt() const;
  void SetTimeLastReviewPromptNow();
  void SetTimeLastRewardedAdClosedNow();
  void SetTimeLastInterstitialAdClosedNow();
  /// A review request is running, or failed earlier in this run.
  bool IsReviewRequestPending() const { return m_gpReviewRequestPending; }
  /// The game's own review prompt this manager opened, while it exists.
  helperkit::UIReviewPrompt* GetReviewPrompt() const { return m_reviewPrompt.Get(); }
  /// The platform shows the store's own review sheet (a mobile store); false on the desktop.
  static bool HasStoreReviewSheet();

  /// Completed levels, from the player's record.
  virtual int GetLevelsCompletedCount() const = 0;
  /// Whether the player's record says the review request was made before.
  virtual bool HasSeenReviewPrompt() const = 0;
  /// Records in the player's record that the review request was made.
  virtual void SaveHasSeenReviewPrompt() = 0;

  /// Authored: the game's own review prompt, opened where there is no store review sheet.
  std::shared_ptr<engine::Template> m_reviewPromptPrefab;
  /// Authored: the UI layer of that prompt (the game scene puts it with the other pop-ups).
  int m_reviewPromptUILayer = 10000;
  /// Authored switches and thresholds (whole numbers; seconds where a time is meant).
  int ad_inter = 1;
  int ad_reward = 1;
  int ad_banner = 1;
  int min_level_interstitial = 3;
  int interstitial_timer = 15;
  int ad_reward_frequency = 0;
  int rv_inter_delay = 0;
  int review_prompt_enabled = 1;
  int review_prompt_min_levels_completed = 2;
  int review_prompt_frequency = 180;
  bool m_useCustomReviewPrompt = true;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnReviewRequested(ReviewErrorCode error, ReviewTicket ticket);
  void OnReviewLaunched(ReviewErrorCode error);
  void OpenReviewPrompt();
  static bool IsNetworkReachable();
  static float TimeSince(float storedTime);

  static engine::Ref<AdTimeManager> s_instance;
  bool m_isCreated = false;
  float m_timeLastRewardedAdClosed = 0.0f;
  float m_timeLastInterstitialAdClosed = 0.0f;
  int m_adIdRewarded = 0;
  std::unique_ptr<InAppReviewClient> m_gpReviewManager;
  bool m_gpReviewRequestPending = false;
  std::optional<ReviewTicket> m_gpReviewInfo;
  engine::Ref<helperkit::UIReviewPrompt> m_reviewPrompt;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
