/*
 * Answers advertisement requests from a primary network and turns to a fallback one when the
 * primary has nothing to show or fails. Primary notifications pass from PrimaryListener through
 * OnMainThread into the dispatcher's queue, which Update drains, while fallback reactions call
 * straight in. Two numbers keep late news apart: the current object handle of each format filters
 * primary notifications, and m_requestId ties a shown advertisement to the request it serves. The
 * caller's callback is run only by FinishCurrentAd. Update has to be called regularly, since
 * queued notifications and reloads advance only there.
 */
#include "ads/AdSystem.h"

#include "ads/VantrelSDKBehaviour.h"
#include "ads/VantrelSDKSettings.h"
#include "engine/core/Log.h"

namespace ads {

AdSystem* AdSystem::s_instance = nullptr;

namespace {

const char* AdSystemRevenueEventName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "admob_banner_revenue";
    case AdFormat::Interstitial:
      return "admob_interstitial_revenue";
    case AdFormat::Rewarded:
      return "admob_rewarded_revenue";
  }
  return "admob_revenue";
}

// Aborted becomes ClosedEarly both when a rewarded advertisement closed without its reward and
// when a newer request replaced this one.
AdOutcome AdSystemOutcome(AdResults result) {
  switch (result) {
    case AdResults::Success:
      return AdOutcome::Completed;
    case AdResults::Aborted:
      return AdOutcome::ClosedEarly;
    case AdResults::Timeout:
    case AdResults::Fail:
      break;
  }
  return AdOutcome::Failed;
}

}  // namespace

AdSystem::AdSystem(std::unique_ptr<IPrimaryAdNetwork> primary, std::unique_ptr<IFallbackAdNetwork> fallback,
                   std::unique_ptr<IAttributionService> attribution,
                   std::function<const VantrelSDKSettings&()> settings)
    : m_primary(std::move(primary)),
      m_fallback(std::move(fallback)),
      m_attribution(std::move(attribution)),
      m_settings(std::move(settings)) {
  s_instance = this;
  // Read once, so a later change of the setting has no effect on this adapter.
  isAdmobEnabled = m_settings().m_primaryEnabled;
  if (isAdmobEnabled) {
    // The network may call back after the adapter is gone. The callback therefore holds the
    // dispatcher weakly and touches `this` only inside a queued task, which the destructor
    // discards.
    std::weak_ptr<MainThreadDispatcher> dispatcher = m_dispatcher;
    m_primary->Initialize([this, dispatcher] {
      if (std::shared_ptr<MainThreadDispatcher> alive = dispatcher.lock()) {
        alive->Post([this] {
          m_primaryInitialized = true;
          LoadAdmobAds();
        });
      }
    });
  } else {
    // With the primary network off this loads nothing; it only marks the fallback banner as
    // wanted.
    LoadAdmobAds();
  }
}

AdSystem::~AdSystem() {
  // A newer adapter may have taken the pointer over already and must keep it.
  if (s_instance == this) {
    s_instance = nullptr;
  }
  // A request still open goes unanswered, like the SDK's own: the engine is going away.
  addFinishedCallback = nullptr;
  // Queued tasks hold a plain `this`, so they must not outlive the adapter.
  m_dispatcher->Clear();
}

AdRequest AdSystem::MakeRequest() const {
  // Consent is asked anew for each request, so a change counts from the next load on.
  return AdRequest{!(m_hasAdvertisingConsent && m_hasAdvertisingConsent())};
}

bool AdSystem::IsReady(AdKind kind) const {
  const VantrelSDKSettings& ids = m_settings();
  if (kind == AdKind::Interstitial) {
    return (isAdmobEnabled && IsAdmobInterstitialAvailable()) ||
           m_fallback->IsReady(AdFormat::Interstitial, ids.m_fallbackInterstitialPlacement);
  }
  return (isAdmobEnabled && IsAdmobRewardedVideoAvailable()) ||
         m_fallback->IsReady(AdFormat::Rewarded, ids.m_fallbackRewardedPlacement);
}

void AdSystem::Show(AdKind kind, const std::string& placement, Completion onFinished) {
  RequestAd(placement, kind == AdKind::Interstitial, [onFinished = std::move(onFinished)](AdResults result) {
    if (onFinished) {
      onFinished(AdSystemOutcome(result));
    }
  });
}

void AdSystem::Update(float unscaledDeltaTime) {
  if (!m_fallbackLoadsAsked) {
    // On the first frame rather than at creation, so the consent given after creation counts.
    m_fallbackLoadsAsked = true;
    LoadFallbackAds();
  }
  // Both networks run before the drain, so whatever the primary one reports during its update is
  // already queued when the queue is emptied.
  m_primary->Update(unscaledDeltaTime);
  m_fallback->Update(unscaledDeltaTime);
  m_dispatcher->Drain();
  if (m_primaryInitialized &&
      (shouldLoadAdmobBanner || shouldLoadAdmobInterstitial || shouldLoadAdmobRewardedVideo)) {
    // One countdown serves all three formats and runs only while a load flag is set. A failed load
    // sets it to 5 seconds, so with frames of 0.5 seconds the retry comes on the tenth pass. A
    // closed advertisement sets only its flag; with the countdown at 0 the reload starts on the
    // next pass through here.
    m_reloadLeft -= unscaledDeltaTime;
    if (m_reloadLeft <= 0.0f) {
      m_reloadLeft = 0.0f;
      LoadAdmobAds();
    }
  }
  // A fallback banner that finished loading after the primary one failed goes up now.
  const std::string& bannerPlacement = m_settings().m_fallbackBannerPlacement;
  if (shouldShowAdjoeBanner && !m_fallback->IsBannerShown() &&
      m_fallback->IsReady(AdFormat::Banner, bannerPlacement)) {
    m_fallback->ShowBanner(bannerPlacement);
  }
}

int& AdSystem::CurrentObject(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return admobBannerAd;
    case AdFormat::Interstitial:
      return admobInterstitialAd;
    case AdFormat::Rewarded:
      break;
  }
  return admobRewardedAd;
}

// The comparison with the current object is made when the task runs, not when it is queued,
// because the object can be replaced in between: news from object 3 is dropped once object 4 has
// taken its place.
std::function<void()> AdSystem::OnMainThread(AdFormat format, int ad, std::function<void()> reaction) {
  std::weak_ptr<MainThreadDispatcher> dispatcher = m_dispatcher;
  return [this, dispatcher, format, ad, reaction = std::move(reaction)] {
    if (std::shared_ptr<MainThreadDispatcher> alive = dispatcher.lock()) {
      alive->Post([this, format, ad, reaction] {
        // A replaced or destroyed object's late news is not about the current one.
        if (CurrentObject(format) == ad) {
          reaction();
        }
      });
    }
  };
}

IPrimaryAdNetwork::Listener AdSystem::PrimaryListener(AdFormat format, const std::shared_ptr<int>& handle) {
  IPrimaryAdNetwork::Listener listener;
  // The handle is read when a notification arrives. While the listener is being built, Load has
  // not returned and the cell still holds 0.
  auto wrap = [this, format, handle](std::function<void()> reaction) {
    return
        [this, format, handle, reaction = std::move(reaction)] { OnMainThread(format, *handle, reaction)(); };
  };
  switch (format) {
    case AdFormat::Banner:
      listener.onLoaded = wrap([this] { AdmobBannerAdLoaded(); });
      listener.onFailedToLoad = [this, wrap](const std::string&) {
        wrap([this] { AdmobBannerAdFailed(); })();
      };
      break;
    case AdFormat::Interstitial:
      listener.onLoaded = wrap([this] { AdmobInterstitialAdLoaded(); });
      listener.onFailedToLoad = [this, wrap](const std::string&) {
        wrap([this] { OnPrimaryLoadFailed(AdFormat::Interstitial); })();
      };
      listener.onOpening = wrap([this] { AdmobInterstitialAdOpening(); });
      listener.onFailedToShow = [this, wrap](const std::string&) {
        wrap([this] { OnPrimaryShowFailed(AdFormat::Interstitial, m_interstitialShownFor); })();
      };
      listener.onClosed = wrap([this] {
        // A close answers only the request the object was shown for. If it was shown for request 4
        // and request 5 has since replaced that one, the close just marks the format for
        // reloading.
        if (m_interstitialShownFor == m_requestId && IsRequestInFlight()) {
          AdmobInterstitialAdClosed();
        } else {
          shouldLoadAdmobInterstitial = true;
        }
      });
      break;
    case AdFormat::Rewarded:
      listener.onLoaded = wrap([this] { AdmobRewardedAdLoaded(); });
      listener.onFailedToLoad = [this, wrap](const std::string&) {
        wrap([this] { OnPrimaryLoadFailed(AdFormat::Rewarded); })();
      };
      listener.onOpening = wrap([this] { AdmobRewardedAdOpening(); });
      listener.onFailedToShow = [this, wrap](const std::string&) {
        wrap([this] { OnPrimaryShowFailed(AdFormat::Rewarded, m_rewardedShownFor); })();
      };
      listener.onRewardEarned = wrap([this] {
        // The reward flag belongs to the newest request, so a reward for a replaced one must not
        // set it.
        if (m_rewardedShownFor == m_requestId) {
          AdmobRewardedAdEarnedReward();
        }
      });
      listener.onClosed = wrap([this] {
        if (m_rewardedShownFor == m_requestId && IsRequestInFlight()) {
          AdmobRewardedAdClosed();
        } else {
          shouldLoadAdmobRewardedVideo = true;
        }
      });
      break;
  }
  listener.onPaid = [this, format, handle](const AdPaidEvent& paid) {
    OnMainThread(format, *handle, [this, format, paid] { ReportPaid(format, paid); })();
  };
  return listener;
}

void AdSystem::LoadAdmobAds() {
  if (!isAdmobEnabled) {
    shouldShowAdjoeBanner = true;
    return;
  }
  const VantrelSDKSettings& group = m_settings();
  if (group.m_testGroupBanners) {
    LoadAdmobBanner();
  }
  if (group.m_testGroupInterstitials) {
    LoadAdmobInterstitial();
  }
  if (group.m_testGroupRewarded) {
    LoadAdmobRewarded();
  }
}

void AdSystem::LoadPrimary(AdFormat format, const std::string& unitId) {
  // A reference, so the assignments below change the handle member of the right format. Once it
  // changes, OnMainThread drops what is still queued for the old object.
  int& current = CurrentObject(format);
  if (current != 0) {
    m_primary->Destroy(current);
    current = 0;
  }
  // The handle is only known once Load returns; the listener reads it from the cell it fills.
  auto handle = std::make_shared<int>(0);
  current = m_primary->Load(format, unitId, MakeRequest(), PrimaryListener(format, handle));
  *handle = current;
}

void AdSystem::LoadAdmobBanner() {
  if (!shouldLoadAdmobBanner) {
    return;
  }
  // Cleared before loading, so that repeated LoadAdmobAds calls from Update do not replace a load
  // still under way; a failure sets it again.
  shouldLoadAdmobBanner = false;
  LoadPrimary(AdFormat::Banner, m_settings().m_primaryBannerUnit);
}

void AdSystem::LoadAdmobInterstitial() {
  if (!shouldLoadAdmobInterstitial) {
    return;
  }
  shouldLoadAdmobInterstitial = false;
  // A fresh object has been shown for no request, which IsAdmobInterstitialAvailable requires.
  m_interstitialShownFor = 0;
  LoadPrimary(AdFormat::Interstitial, m_settings().m_primaryInterstitialUnit);
}

void AdSystem::LoadAdmobRewarded() {
  if (!shouldLoadAdmobRewardedVideo) {
    return;
  }
  shouldLoadAdmobRewardedVideo = false;
  m_rewardedShownFor = 0;
  LoadPrimary(AdFormat::Rewarded, m_settings().m_primaryRewardedUnit);
}

void AdSystem::AdmobBannerAdLoaded() {
  shouldLoadAdmobBanner = false;
  _isAdmobBannerFailed = false;
  shouldShowAdjoeBanner = false;
  m_fallback->HideBanner();
}

void AdSystem::AdmobBannerAdFailed() {
  if (admobBannerAd != 0) {
    m_primary->Destroy(admobBannerAd);
    admobBannerAd = 0;
  }
  // The flag and the countdown make Update try the primary banner again while the fallback one
  // stands in. The fallback stays wanted until a primary banner loads.
  shouldLoadAdmobBanner = true;
  _isAdmobBannerFailed = true;
  shouldShowAdjoeBanner = true;
  m_reloadLeft = kReloadSeconds;
  const std::string& placement = m_settings().m_fallbackBannerPlacement;
  // A fallback banner that is not ready is at most requested here; Update puts it up once it is.
  if (m_fallback->IsReady(AdFormat::Banner, placement)) {
    m_fallback->ShowBanner(placement);
  } else if (m_settings().m_loadFallbackBanner) {
    m_fallback->Load(AdFormat::Banner, placement, MakeRequest());
  }
}

// The failed object keeps its handle until the retry, when LoadPrimary destroys it.
void AdSystem::OnPrimaryLoadFailed(AdFormat format) {
  (format == AdFormat::Interstitial ? shouldLoadAdmobInterstitial : shouldLoadAdmobRewardedVideo) = true;
  m_reloadLeft = kReloadSeconds;
}

void AdSystem::AdmobInterstitialAdLoaded() {
  // The paid-revenue report is part of the object's listener from its load on.
  shouldLoadAdmobInterstitial = false;
}

void AdSystem::AdmobRewardedAdLoaded() {
  shouldLoadAdmobRewardedVideo = false;
}

bool AdSystem::IsAdmobInterstitialAvailable() const {
  // An object is offered for one show only: once it is tied to a request it no longer counts as
  // available, whatever IsLoaded says.
  return admobInterstitialAd != 0 && m_interstitialShownFor == 0 && m_primary->IsLoaded(admobInterstitialAd);
}

bool AdSystem::IsAdmobRewardedVideoAvailable() const {
  return admobRewardedAd != 0 && m_rewardedShownFor == 0 && m_primary->IsLoaded(admobRewardedAd);
}

void AdSystem::RequestAd(const std::string& placement, bool interstitial, AdDelegate onFinished) {
  if (addFinishedCallback) {
    // Every request gets its one answer: the earlier caller hears that it was replaced.
    FinishCurrentAd(AdResults::Aborted);
  }
  lastPlacement = placement;
  addFinishedCallback = std::move(onFinished);
  // Raised only after the earlier request was answered. Reports that carry a lower number are from
  // then on recognised as late.
  const unsigned requestId = ++m_requestId;
  m_rewardEarned = false;
  if (!isAdmobEnabled) {
    // Both calls lead to ShowFallback, so without a primary network the request goes straight to
    // the fallback one.
    interstitial ? AdmobInterstitialAdFailed() : AdmobRewardedAdFailed();
    return;
  }
  if (interstitial) {
    if (!IsAdmobInterstitialAvailable()) {
      AdmobInterstitialAdFailed();
      return;
    }
    // Marks the object as used and lets its later close or failure be matched to this request.
    m_interstitialShownFor = requestId;
    m_primary->Show(admobInterstitialAd);
    return;
  }
  if (!IsAdmobRewardedVideoAvailable()) {
    AdmobRewardedAdFailed();
    return;
  }
  m_rewardedShownFor = requestId;
  m_primary->Show(admobRewardedAd);
}

void AdSystem::AdmobInterstitialAdOpening() {
  VantrelSDKBehaviour::OnAdStart.Invoke();
}

void AdSystem::AdmobRewardedAdOpening() {
  VantrelSDKBehaviour::OnAdStart.Invoke();
}

void AdSystem::AdmobInterstitialAdClosed() {
  shouldLoadAdmobInterstitial = true;
  ResetInterstitialClock();
  VantrelSDKBehaviour::OnInterstitialSucceed.Invoke(VantrelAdSuccess{m_primary->Name(), lastPlacement});
  // The answer comes last because the caller's callback may start a new request, which would
  // change lastPlacement before the notification above had used it.
  FinishCurrentAd(AdResults::Success);
}

void AdSystem::AdmobRewardedAdEarnedReward() {
  // Only noted here; the answer waits for the close, so the reward has to be handled before
  // AdmobRewardedAdClosed reads the flag.
  m_rewardEarned = true;
}

void AdSystem::AdmobRewardedAdClosed() {
  shouldLoadAdmobRewardedVideo = true;
  VantrelSDKBehaviour::OnAdStop.Invoke();
  ResetInterstitialClock();
  // Closing alone earns nothing: only the network's reward notification does.
  FinishCurrentAd(m_rewardEarned ? AdResults::Success : AdResults::Aborted);
}

// A failed show of the open request moves on to the fallback network under the same request
// number, so the caller still hears one answer. Number 0 means the object was not shown for a
// request; then, as with a replaced request, the format is only marked for reloading.
void AdSystem::OnPrimaryShowFailed(AdFormat format, unsigned requestId) {
  if (requestId != 0 && requestId == m_requestId && addFinishedCallback) {
    format == AdFormat::Interstitial ? AdmobInterstitialAdFailed() : AdmobRewardedAdFailed();
    return;
  }
  (format == AdFormat::Interstitial ? shouldLoadAdmobInterstitial : shouldLoadAdmobRewardedVideo) = true;
}

void AdSystem::AdmobInterstitialAdFailed() {
  shouldLoadAdmobInterstitial = true;
  ShowFallback(AdFormat::Interstitial);
}

void AdSystem::AdmobRewardedAdFailed() {
  shouldLoadAdmobRewardedVideo = true;
  ShowFallback(AdFormat::Rewarded);
}

void AdSystem::ShowFallback(AdFormat format) {
  const bool interstitial = format == AdFormat::Interstitial;
  const VantrelSDKSettings& ids = m_settings();
  // A copy, because the listener's functions use it after this call has returned.
  const std::string placement =
      interstitial ? ids.m_fallbackInterstitialPlacement : ids.m_fallbackRewardedPlacement;
  m_fallback->Load(format, placement, MakeRequest());
  // There is no waiting for the load just asked for: unless an advertisement is ready at this
  // point, the request ends as Fail.
  if (!m_fallback->IsReady(format, placement)) {
    FinishCurrentAd(AdResults::Fail);
    return;
  }
  // The listener keeps the number of the request it serves, so that Finish can tell a late report
  // from a current one.
  const unsigned requestId = m_requestId;
  IFallbackAdNetwork::ShowListener listener;
  listener.onShown = [] { VantrelSDKBehaviour::OnAdStart.Invoke(); };
  listener.onClosed = [this, format, placement, interstitial, requestId] {
    m_fallback->Load(format, placement, MakeRequest());
    if (interstitial) {
      ResetInterstitialClock();
      VantrelSDKBehaviour::OnInterstitialSucceed.Invoke(VantrelAdSuccess{m_fallback->Name(), lastPlacement});
      Finish(requestId, AdResults::Success);
      return;
    }
    VantrelSDKBehaviour::OnAdStop.Invoke();
    ResetInterstitialClock();
    // The reward flag describes the newest request, hence the comparison; for an older request
    // Finish drops the result anyway.
    Finish(requestId, requestId == m_requestId && m_rewardEarned ? AdResults::Success : AdResults::Aborted);
  };
  listener.onReward = [this, requestId] {
    if (requestId == m_requestId) {
      m_rewardEarned = true;
    }
  };
  listener.onError = [this, interstitial, requestId](const std::string& message) {
    // An error without a message raises no failure notification; only the caller learns of it.
    if (!message.empty()) {
      engine::Log::Warning((interstitial ? "Failed to show Interstitial: " : "Failed to show rewarded: ") +
                           message);
      const VantrelAdError error{(interstitial ? "Interstitial Failed: " : "Rewarded Failed: ") + message,
                                 m_fallback->Name(), lastPlacement};
      (interstitial ? VantrelSDKBehaviour::OnInterstitialFailed : VantrelSDKBehaviour::OnRewardedFailed)
          .Invoke(error);
    }
    // With or without a message, the request is over.
    Finish(requestId, AdResults::Fail);
  };
  listener.onExpired = [this, format, placement, requestId] {
    m_fallback->Load(format, placement, MakeRequest());
    // Nothing was shown: the caller still gets its answer.
    Finish(requestId, AdResults::Fail);
  };
  m_fallback->Show(format, placement, ids.m_attributionUserId, std::move(listener));
}

// Takes reports that may come late or twice. If request 7 is closed and then reports an error, the
// second call finds the callback gone, or a newer number in place, and does nothing.
void AdSystem::Finish(unsigned requestId, AdResults result) {
  if (requestId == m_requestId && addFinishedCallback) {
    FinishCurrentAd(result);
  }
}

void AdSystem::FinishCurrentAd(AdResults result) {
  // Taken out before it is called, so a callback that requests the next advertisement finds no
  // request in flight to abort, and its own new callback is not cleared afterwards.
  AdDelegate callback = std::move(addFinishedCallback);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  addFinishedCallback = nullptr;
  if (callback) {
    callback(result);
  }
  LoadFallbackAds();
}

void AdSystem::LoadFallbackAds() {
  const VantrelSDKSettings& ids = m_settings();
  const AdRequest request = MakeRequest();
  m_fallback->Load(AdFormat::Interstitial, ids.m_fallbackInterstitialPlacement, request);
  m_fallback->Load(AdFormat::Rewarded, ids.m_fallbackRewardedPlacement, request);
}

void AdSystem::ReportPaid(AdFormat format, const AdPaidEvent& paid) {
  if (m_attribution == nullptr) {
    return;
  }
  // Divided as a double and narrowed last to keep precision: 1,250,000 micro-units become 1.25.
  const float revenue = static_cast<float>(static_cast<double>(paid.valueMicros) / 1000000.0);
  // A banner belongs to no request, so it is reported under a placement from the settings instead
  // of the last requested one.
  const std::string placement =
      format == AdFormat::Banner ? m_settings().m_fallbackBannerPlacement : lastPlacement;
  m_attribution->TrackAdImpression(
      AttributionAdImpression{format, m_primary->Name(), m_primary->Name(), placement, revenue, "USD"});
  m_attribution->TrackEvent(
      AttributionEvent{AdSystemRevenueEventName(format), revenue, "count", paid.currencyCode});
}

void AdSystem::ResetInterstitialClock() {
  if (m_resetInterstitialClock) {
    m_resetInterstitialClock();
  }
}

}  // namespace ads
