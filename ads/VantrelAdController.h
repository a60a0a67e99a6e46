#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdKind.h"
#include "ads/AdOutcome.h"
#include "ads/IAdService.h"
#include "ads/MainThreadDispatcher.h"

namespace ads {

class VantrelSDKSettings;

/// The publisher SDK's advertising rules over one ad service:
/// - availability: nothing is shown while advertisements are switched off (the process-wide
///   switch of `--no-ads`, or the settings), while one is on the screen, or when the service has
///   none loaded; interstitials alone also while their own process-wide switch is off (the
///   desktop default, see VantrelSDK::SetInterstitialsSwitchedOff);
/// - the interstitial interval: after an advertisement closed, interstitials wait
///   `m_interstitialInterval` real seconds unless the caller ignores the interval;
/// - while an advertisement is on the screen the game is paused through the time-scale manager
///   (one held pause, given back when it ends);
/// - every rewarded request gets exactly one result, on the main thread and never inside the
///   call that made the request: true only for an advertisement watched to the end.
/// Results reach the caller through a main-thread dispatcher, so a service may report from any
/// thread, even after the controller is gone (the report is then dropped). Main thread only
/// (except the service's reports).
class VantrelAdController {
 public:
  using RewardedResult = std::function<void(bool rewarded)>;

  /// `settings` supplies the rules each time they are needed.
  explicit VantrelAdController(std::function<const VantrelSDKSettings&()> settings);
  /// A pause still held is given back; a pending result is dropped (the engine is going away).
  ~VantrelAdController();
  VantrelAdController(const VantrelAdController&) = delete;
  VantrelAdController& operator=(const VantrelAdController&) = delete;

  /// Replaces the ad service (an advertisement on the screen keeps running on the old one,
  /// which is destroyed; its result is dropped and the pause given back).
  void SetService(std::unique_ptr<IAdService> service);
  IAdService* Service() const { return m_service.get(); }

  /// Advertisements may be shown at all (switch and settings).
  bool AreAdsAvailable() const;
  /// An advertisement is on the screen.
  bool IsShowingAd() const { return m_showing; }

  /// Shows an interstitial for `placement` when allowed; otherwise nothing (an info line says
  /// why). Fire and forget.
  void ShowInterstitial(const std::string& placement, bool ignoreInterval);
  /// A rewarded advertisement could be shown now.
  bool IsRewardedVideoAvailable() const;
  /// Shows one rewarded advertisement; `callback` (may be empty) gets exactly one result later.
  void ShowRewardedVideo(const std::string& placement, RewardedResult callback);
  /// The interstitial interval starts again now.
  void ResetInterstitialInterval();
  /// Whether an interstitial would pass the interval now.
  bool IsInterstitialIntervalPassed() const;

  /// Results waiting for the next Update.
  size_t PendingResults() const { return m_dispatcher->PendingCount(); }
  /// Once per frame: advances the service, then runs the results that have arrived.
  void Update(float unscaledDeltaTime);

 private:
  void Begin(AdKind kind, const std::string& placement, RewardedResult callback);
  void Finish(unsigned requestId, AdOutcome outcome);
  void ReleasePause();
  double Now() const;

  // Shared so that a service reporting late, from any thread, finds out it is gone.
  std::shared_ptr<MainThreadDispatcher> m_dispatcher = std::make_shared<MainThreadDispatcher>();
  std::function<const VantrelSDKSettings&()> m_settings;
  std::unique_ptr<IAdService> m_service;
  bool m_showing = false;
  bool m_pauseHeld = false;
  // The service of the advertisement on the screen raises the SDK's notifications itself.
  bool m_serviceRaisesNotifications = false;
  AdKind m_kind = AdKind::Interstitial;
  std::string m_placement;
  unsigned m_requestId = 0;
  RewardedResult m_callback;
  std::optional<double> m_lastAdClosedTime;
};

}  // namespace ads
