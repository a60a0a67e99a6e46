#pragma once

#include <functional>
#include <memory>

#include "ads/VantrelAdError.h"
#include "ads/VantrelAdSuccess.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace ads {

class AnalyticsRecorder;
class IAdService;
class IAnalyticsService;
class SimulatedAppAnalytics;
class VantrelAdController;
class VantrelSDKSettings;

/// The publisher SDK's presence in the scene: one persistent component that owns the SDK's
/// advertising rules (VantrelAdController), its ad service (the ad adapter AdSystem over the two
/// simulated ad networks unless another is set) and its analytics service (the log unless another is set),
/// and drives them once per frame. The game reaches it through the static façade `VantrelSDK`, which makes
/// one (on an object "VantrelSDK", kept across scene loads) when none exists yet.
///
/// It also owns the analytics receiver (AnalyticsRecorder, the local store) that progression
/// tracking and the game-analytics SDK write to, and the simulated app-analytics SDK.
///
/// When advertisements are off at creation it logs "advertisements unavailable". The SDK's
/// initialisation is simulated as finishing on its first frame: from then on
/// `IsAppAnalyticsReady()` is true. A second behaviour destroys its own object at creation; the
/// static state starts afresh whenever one is created while no other is alive. Main thread only.
class VantrelSDKBehaviour : public engine::Component {
  PF_COMPONENT(VantrelSDKBehaviour, engine::Component)

 public:
  /// The result of a rewarded advertisement: true when the reward was earned.
  using RewardedVideoResultDelegate = std::function<void(bool)>;

  VantrelSDKBehaviour();
  ~VantrelSDKBehaviour() override;

  /// The live behaviour, or null.
  static VantrelSDKBehaviour* Instance() { return s_instance.Get(); }
  /// The live behaviour, made (with the content's "ads/vantrel_settings" when it exists) when
  /// there is none; null without a running engine.
  static VantrelSDKBehaviour* GetOrCreate();

  /// The app-analytics SDK is initialised (its default app may be used). False until the
  /// behaviour's first frame.
  static bool IsAppAnalyticsReady() { return s_appAnalyticsReady; }

  /// Raised when an advertisement opens.
  static engine::Signal<> OnAdStart;
  /// Raised when a rewarded advertisement has closed.
  static engine::Signal<> OnAdStop;
  /// Raised when an interstitial has been shown and closed.
  static engine::Signal<const VantrelAdSuccess&> OnInterstitialSucceed;
  /// Raised when an interstitial was due but could not be shown.
  static engine::Signal<const VantrelAdError&> OnInterstitialFailed;
  /// Raised when a rewarded advertisement was asked for but could not be shown.
  static engine::Signal<const VantrelAdError&> OnRewardedFailed;

  /// The authored settings (defaults when none were given).
  const VantrelSDKSettings& GetSettings() const;
  /// Replaces the settings; the simulated networks are made again with them unless an
  /// advertisement is on the screen.
  void SetSettings(std::shared_ptr<VantrelSDKSettings> settings);
  /// Replaces the ad service (tests set a recording fake).
  void SetAdService(std::unique_ptr<IAdService> service);
  /// Replaces the analytics service (tests set a recording fake).
  void SetAnalyticsService(std::unique_ptr<IAnalyticsService> service);
  VantrelAdController& Controller() { return *m_controller; }
  IAnalyticsService& Analytics() { return *m_analytics; }
  /// The analytics services' receiver: the local store in the data folder, written only with the
  /// player's analytics consent (VantrelSDK::HasAnalyticsConsent).
  AnalyticsRecorder& Recorder() { return *m_recorder; }
  /// The simulated app-analytics SDK.
  SimulatedAppAnalytics& AppAnalytics() { return *m_appAnalytics; }

  /// Authored: the SDK's settings asset; may be empty.
  std::shared_ptr<VantrelSDKSettings> m_settings;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UseSimulatedService();

  static engine::Ref<VantrelSDKBehaviour> s_instance;
  static bool s_appAnalyticsReady;

  std::unique_ptr<VantrelAdController> m_controller;
  std::unique_ptr<IAnalyticsService> m_analytics;
  std::unique_ptr<AnalyticsRecorder> m_recorder;
  std::unique_ptr<SimulatedAppAnalytics> m_appAnalytics;
  // The ad adapter over the simulated networks is the service in use (made again on new settings).
  bool m_usingSimulatedNetworks = false;
};

}  // namespace ads
