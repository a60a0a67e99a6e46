/*
 * Decides whether an advertisement may be shown, runs one at a time and turns its outcome into a
 * result for the caller. A show call passes the guards, then Begin records the request, pauses the
 * game and starts the service. The service's report is only posted to the dispatcher; Update later
 * drains it, and Finish ends the request on the main thread. The showing flag, the request number
 * and the held-pause flag are shared by these steps, so a report counts only while its request is
 * the current one. Without regular Update calls no posted result is delivered.
 */
#include "ads/VantrelAdController.h"

#include <algorithm>

#include "ads/VantrelSDK.h"
#include "ads/VantrelSDKBehaviour.h"
#include "ads/VantrelSDKSettings.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "helper_kit/TimeScaleManager.h"

namespace ads {

namespace {
// The name the SDK gives its own simulated network in reports.
constexpr const char* kVantrelAdSource = "VantrelSimulated";
}  // namespace

VantrelAdController::VantrelAdController(std::function<const VantrelSDKSettings&()> settings)
    : m_settings(std::move(settings)) {}

VantrelAdController::~VantrelAdController() {
  ReleasePause();
  m_dispatcher->Clear();
}

void VantrelAdController::SetService(std::unique_ptr<IAdService> service) {
  if (m_showing) {
    // The old service goes with its advertisement: nobody is left to report its end.
    m_showing = false;
    m_callback = nullptr;
    ReleasePause();
  }
  // A result of the old service may still be queued. Finish ignores it, because m_showing is false
  // or a newer request has raised m_requestId.
  m_service = std::move(service);
}

bool VantrelAdController::AreAdsAvailable() const {
  return !VantrelSDK::AdsSwitchedOff() && m_settings().m_adsEnabled;
}

bool VantrelAdController::IsRewardedVideoAvailable() const {
  return AreAdsAvailable() && !m_showing && m_service != nullptr && m_service->IsReady(AdKind::Rewarded);
}

bool VantrelAdController::IsInterstitialIntervalPassed() const {
  // No advertisement has closed yet, so the first interstitial does not wait.
  if (!m_lastAdClosedTime) {
    return true;
  }
  // A negative setting counts as 0. With an interval of 30 and a close at 100, a call at 120 is
  // refused (20 < 30) and one at 130 passes.
  const double interval = std::max(0.0f, m_settings().m_interstitialInterval);
  return Now() - *m_lastAdClosedTime >= interval;
}

void VantrelAdController::ResetInterstitialInterval() {
  m_lastAdClosedTime = Now();
}

// The first guard that applies ends the call and gives the logged reason. Only the last one,
// nothing loaded, also raises OnInterstitialFailed; the others are skips by rule, not failures.
void VantrelAdController::ShowInterstitial(const std::string& placement, bool ignoreInterval) {
  if (!AreAdsAvailable()) {
    engine::Log::Info("interstitial skipped (ads off): " + placement);
    return;
  }
  if (VantrelSDK::InterstitialsSwitchedOff()) {
    engine::Log::Info("interstitial skipped (interstitials off): " + placement);
    return;
  }
  if (m_showing) {
    engine::Log::Info("interstitial skipped (an advertisement is showing): " + placement);
    return;
  }
  if (!ignoreInterval && !IsInterstitialIntervalPassed()) {
    engine::Log::Info("interstitial skipped (interval): " + placement);
    return;
  }
  if (m_service == nullptr || !m_service->IsReady(AdKind::Interstitial)) {
    engine::Log::Info("interstitial skipped (none loaded): " + placement);
    VantrelSDKBehaviour::OnInterstitialFailed.Invoke(
        VantrelAdError{"Interstitial Failed: none loaded", kVantrelAdSource, placement});
    return;
  }
  Begin(AdKind::Interstitial, placement, nullptr);
}

void VantrelAdController::ShowRewardedVideo(const std::string& placement, RewardedResult callback) {
  if (!IsRewardedVideoAvailable()) {
    engine::Log::Info("rewarded video unavailable: " + placement);
    // While another advertisement is showing, the listeners hear of no failure, but the caller
    // still gets its false.
    if (!m_showing) {
      VantrelSDKBehaviour::OnRewardedFailed.Invoke(
          VantrelAdError{"Rewarded Failed: not available", kVantrelAdSource, placement});
    }
    if (callback) {
      // Posted instead of called, so the caller's code does not run inside its own request.
      m_dispatcher->Post([callback = std::move(callback)] { callback(false); });
    }
    return;
  }
  Begin(AdKind::Rewarded, placement, std::move(callback));
}

// Expects the guards to have passed: a service is set and nothing is showing. The state is filled
// in before OnAdStart is raised, so a listener that asks for another advertisement is refused.
void VantrelAdController::Begin(AdKind kind, const std::string& placement, RewardedResult callback) {
  m_showing = true;
  m_kind = kind;
  m_placement = placement;
  m_callback = std::move(callback);
  const unsigned requestId = ++m_requestId;
  if (!m_pauseHeld) {
    helperkit::TimeScaleManager::Pause();
    m_pauseHeld = true;
  }
  engine::Log::Info(
      std::string(kind == AdKind::Rewarded ? "rewarded video shown: " : "interstitial shown: ") + placement);
  // Kept for Finish, so the start and the end of one advertisement follow the same answer.
  m_serviceRaisesNotifications = m_service->RaisesNotifications();
  if (!m_serviceRaisesNotifications) {
    VantrelSDKBehaviour::OnAdStart.Invoke();
  }
  std::weak_ptr<MainThreadDispatcher> dispatcher = m_dispatcher;
  m_service->Show(kind, placement, [this, dispatcher, requestId](AdOutcome outcome) {
    // Possibly another thread: only the dispatcher is touched here, and only while it lives
    // (it dies with this controller).
    if (std::shared_ptr<MainThreadDispatcher> alive = dispatcher.lock()) {
      alive->Post([this, requestId, outcome] { Finish(requestId, outcome); });
    }
  });
}

void VantrelAdController::Finish(unsigned requestId, AdOutcome outcome) {
  // Exactly one result per request: a second report, or one for a request already replaced,
  // is ignored.
  if (!m_showing || requestId != m_requestId) {
    engine::Log::Warning("advertisement result ignored: the request has already ended");
    return;
  }
  m_showing = false;
  ReleasePause();
  // Moved to a local, so the callback may request the next advertisement, which fills m_callback
  // again.
  RewardedResult callback = std::move(m_callback);
  m_callback = nullptr;
  // A failed advertisement leaves the interval alone; one closed early restarts it, and so does a
  // rewarded one.
  if (outcome != AdOutcome::Failed) {
    ResetInterstitialInterval();
  }
  if (m_kind == AdKind::Rewarded) {
    const bool rewarded = outcome == AdOutcome::Completed;
    engine::Log::Info(std::string("rewarded video ") + (rewarded ? "watched: " : "not watched to the end: ") +
                      m_placement);
    if (m_serviceRaisesNotifications) {
      // The service has told the listeners itself.
    } else if (outcome == AdOutcome::Failed) {
      VantrelSDKBehaviour::OnRewardedFailed.Invoke(
          VantrelAdError{"Rewarded Failed: not shown", kVantrelAdSource, m_placement});
    } else {
      VantrelSDKBehaviour::OnAdStop.Invoke();
    }
    if (callback) {
      callback(rewarded);
    }
    return;
  }
  if (m_serviceRaisesNotifications) {
    return;
  }
  // An interstitial closed early still counts as shown; only Failed is an error.
  if (outcome == AdOutcome::Failed) {
    VantrelSDKBehaviour::OnInterstitialFailed.Invoke(
        VantrelAdError{"Interstitial Failed: not shown", kVantrelAdSource, m_placement});
  } else {
    VantrelSDKBehaviour::OnInterstitialSucceed.Invoke(VantrelAdSuccess{kVantrelAdSource, m_placement});
  }
}

void VantrelAdController::Update(float unscaledDeltaTime) {
  // The service goes first, so a result it reports during this call can be delivered in the same
  // frame.
  if (m_service) {
    m_service->Update(unscaledDeltaTime);
  }
  m_dispatcher->Drain();
}

void VantrelAdController::ReleasePause() {
  // The flag pairs one Unpause with one Pause, so calling this again does nothing.
  if (!m_pauseHeld) {
    return;
  }
  m_pauseHeld = false;
  if (engine::Engine::TryGet() != nullptr) {
    helperkit::TimeScaleManager::Unpause();
  }
}

double VantrelAdController::Now() const {
  return engine::Engine::TryGet() != nullptr ? engine::Time::RealtimeSinceStartupAsDouble() : 0.0;
}

}  // namespace ads
