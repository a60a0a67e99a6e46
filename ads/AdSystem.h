#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdFormat.h"
#include "ads/AdResults.h"
#include "ads/IAdService.h"
#include "ads/IAttributionService.h"
#include "ads/IFallbackAdNetwork.h"
#include "ads/IPrimaryAdNetwork.h"
#include "ads/MainThreadDispatcher.h"

namespace ads {

class VantrelSDKSettings;

/// The ad adapter the publisher SDK routes its advertisements through: a primary ad network with
/// a fallback network behind it, banners included, and the primary network's revenue passed on
/// to the attribution service. It is the SDK's ad service (IAdService); the SDK keeps its own
/// rules (availability, interval, pause) above it.
///
/// - Loading: once the primary network has initialised, the banner, the interstitial and the
///   rewarded advertisement are loaded as the settings' test group allows; each object is loaded
///   once and replaced after it was shown or failed (the `shouldLoad…` flags; a failed load is
///   tried again after `kReloadSeconds`). The fallback network's interstitial and rewarded
///   advertisements are loaded on the first Update and after every request.
/// - A request (RequestAd) shows the primary advertisement when one is loaded, else the fallback
///   network's, and answers exactly once: `Success` when an interstitial closed or a rewarded
///   advertisement earned its reward (the network's reward notification), `Aborted` when a
///   rewarded one closed without it or a newer request replaced it, `Fail` when neither network
///   could show one (a fallback error with or without a message).
/// - Without the player's advertising consent every load asks for non-personalised
///   advertisements.
/// - The primary network's notifications are moved to the main thread and run on the next
///   Update; the fallback network's reactions run directly.
/// - It raises the SDK's notifications (OnAdStart, OnAdStop, OnInterstitialSucceed,
///   OnInterstitialFailed, OnRewardedFailed) itself, with the serving network's name.
/// The game stays paused by the SDK's held pause while an advertisement shows; the adapter does
/// not set the time scale itself. Main thread only.
class AdSystem final : public IAdService {
 public:
  using AdDelegate = std::function<void(AdResults result)>;

  /// Real seconds before a failed primary load is tried again.
  static constexpr float kReloadSeconds = 5.0f;

  /// `settings` supplies unit and placement identifiers, the test group and whether to use the
  /// primary network (read at creation) each time they are needed; `attribution` may be null.
  AdSystem(std::unique_ptr<IPrimaryAdNetwork> primary, std::unique_ptr<IFallbackAdNetwork> fallback,
           std::unique_ptr<IAttributionService> attribution,
           std::function<const VantrelSDKSettings&()> settings);
  ~AdSystem() override;
  AdSystem(const AdSystem&) = delete;
  AdSystem& operator=(const AdSystem&) = delete;

  /// The live adapter, or null.
  static AdSystem* Instance() { return s_instance; }

  /// Who says whether the player gave advertising consent (none: never).
  void SetAdvertisingConsent(std::function<bool()> hasConsent) {
    m_hasAdvertisingConsent = std::move(hasConsent);
  }
  /// What resets the SDK's interstitial interval clock (none: nothing).
  void SetInterstitialClockReset(std::function<void()> reset) { m_resetInterstitialClock = std::move(reset); }

  // IAdService: the SDK's view. Ready when either network could show one.
  bool IsReady(AdKind kind) const override;
  void Show(AdKind kind, const std::string& placement, Completion onFinished) override;
  void Update(float unscaledDeltaTime) override;
  bool RaisesNotifications() const override { return true; }

  /// Shows one advertisement for `placement` and reports its end once through `onFinished`. A
  /// request still in flight is answered `Aborted` first.
  void RequestAd(const std::string& placement, bool interstitial, AdDelegate onFinished);
  bool IsAdmobInterstitialAvailable() const;
  bool IsAdmobRewardedVideoAvailable() const;
  /// Ends the request in flight with `result` (nothing when none is), then asks the fallback
  /// network to load its interstitial and rewarded advertisements.
  void FinishCurrentAd(AdResults result);

  void LoadAdmobAds();
  void LoadAdmobBanner();
  void LoadAdmobInterstitial();
  void LoadAdmobRewarded();

  // Reactions to the primary network (main thread).
  void AdmobBannerAdLoaded();
  void AdmobBannerAdFailed();
  void AdmobInterstitialAdLoaded();
  void AdmobInterstitialAdOpening();
  void AdmobInterstitialAdClosed();
  /// Also the fallback path of an interstitial request.
  void AdmobInterstitialAdFailed();
  void AdmobRewardedAdLoaded();
  void AdmobRewardedAdOpening();
  void AdmobRewardedAdEarnedReward();
  void AdmobRewardedAdClosed();
  /// Also the fallback path of a rewarded request.
  void AdmobRewardedAdFailed();

  /// Whether the primary banner is loaded (and so on the screen).
  bool IsAdmobBannerShown() const { return admobBannerAd != 0 && !_isAdmobBannerFailed; }
  bool IsRequestInFlight() const { return static_cast<bool>(addFinishedCallback); }
  const std::string& LastPlacement() const { return lastPlacement; }
  IPrimaryAdNetwork& Primary() { return *m_primary; }
  IFallbackAdNetwork& Fallback() { return *m_fallback; }
  IAttributionService* Attribution() { return m_attribution.get(); }

  /// The fallback network's banner should be shown instead of the primary one.
  bool shouldShowAdjoeBanner = false;

 private:
  AdRequest MakeRequest() const;
  /// Destroys the current object of `format` and loads a new one for `unitId`.
  void LoadPrimary(AdFormat format, const std::string& unitId);
  /// The listener of a new object whose handle `handle` will hold.
  IPrimaryAdNetwork::Listener PrimaryListener(AdFormat format, const std::shared_ptr<int>& handle);
  /// Runs `reaction` on the next Update when `ad` is still the current object of its format.
  std::function<void()> OnMainThread(AdFormat format, int ad, std::function<void()> reaction);
  int& CurrentObject(AdFormat format);
  void OnPrimaryLoadFailed(AdFormat format);
  void OnPrimaryShowFailed(AdFormat format, unsigned requestId);
  void ReportPaid(AdFormat format, const AdPaidEvent& paid);
  void ShowFallback(AdFormat format);
  void Finish(unsigned requestId, AdResults result);
  /// Asks the fallback network for its interstitial and rewarded advertisements.
  void LoadFallbackAds();
  void ResetInterstitialClock();

  static AdSystem* s_instance;

  std::unique_ptr<IPrimaryAdNetwork> m_primary;
  std::unique_ptr<IFallbackAdNetwork> m_fallback;
  std::unique_ptr<IAttributionService> m_attribution;
  std::function<const VantrelSDKSettings&()> m_settings;
  std::function<bool()> m_hasAdvertisingConsent;
  std::function<void()> m_resetInterstitialClock;
  std::shared_ptr<MainThreadDispatcher> m_dispatcher = std::make_shared<MainThreadDispatcher>();

  AdDelegate addFinishedCallback;
  int admobInterstitialAd = 0;
  int admobRewardedAd = 0;
  int admobBannerAd = 0;
  bool _isAdmobBannerFailed = true;
  std::string lastPlacement;
  bool shouldLoadAdmobInterstitial = true;
  bool shouldLoadAdmobRewardedVideo = true;
  bool shouldLoadAdmobBanner = true;
  bool isAdmobEnabled = true;

  bool m_primaryInitialized = false;
  bool m_fallbackLoadsAsked = false;
  float m_reloadLeft = 0.0f;
  unsigned m_requestId = 0;
  // The request the primary object of each format was shown for (0: not shown).
  unsigned m_interstitialShownFor = 0;
  unsigned m_rewardedShownFor = 0;
  bool m_rewardEarned = false;
};

}  // namespace ads
