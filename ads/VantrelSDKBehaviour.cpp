/*
 * Keeps one SDK component alive, connects its controller, simulated networks, recorder and
 * analytics, and drives them each frame. GetOrCreate makes the object, Awake claims the static
 * instance and builds the recorder and the ad service, and OnDestroy gives both the instance and
 * the service up. The controller and the ad system ask for the settings through a callback into
 * GetSettings, so new rules apply at once, whereas the timing and dice of the networks need a
 * rebuild.
 */
#include "ads/VantrelSDKBehaviour.h"

#include "ads/AdSystem.h"
#include "ads/AnalyticsRecorder.h"
#include "ads/IAnalyticsService.h"
#include "ads/LoggingAnalyticsService.h"
#include "ads/SimulatedAppAnalytics.h"
#include "ads/SimulatedAttributionService.h"
#include "ads/SimulatedFallbackAdNetwork.h"
#include "ads/SimulatedPrimaryAdNetwork.h"
#include "ads/UIAdPresenter.h"
#include "ads/VantrelAdController.h"
#include "ads/VantrelSDK.h"
#include "ads/VantrelSDKSettings.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace ads {

PF_DEFINE_COMPONENT(VantrelSDKBehaviour) {
  type.Field("m_settings", &VantrelSDKBehaviour::m_settings);
}

engine::Ref<VantrelSDKBehaviour> VantrelSDKBehaviour::s_instance;
bool VantrelSDKBehaviour::s_appAnalyticsReady = false;
engine::Signal<> VantrelSDKBehaviour::OnAdStart;
engine::Signal<> VantrelSDKBehaviour::OnAdStop;
engine::Signal<const VantrelAdSuccess&> VantrelSDKBehaviour::OnInterstitialSucceed;
engine::Signal<const VantrelAdError&> VantrelSDKBehaviour::OnInterstitialFailed;
engine::Signal<const VantrelAdError&> VantrelSDKBehaviour::OnRewardedFailed;

namespace {
constexpr const char* kVantrelSettingsPath = "ads/vantrel_settings";
// The Unix epoch in 100 ns ticks since 0001-01-01.
constexpr int64_t kVantrelUnixEpochTicks = 621355968000000000LL;

}  // namespace

// The controller's callback captures this component, which owns the controller and so outlives it.
// The recorder made here is replaced in Awake by one with the data folder, the consent check and
// the clock.
VantrelSDKBehaviour::VantrelSDKBehaviour()
    : m_controller(std::make_unique<VantrelAdController>(
          [this]() -> const VantrelSDKSettings& { return GetSettings(); })),
      m_analytics(std::make_unique<LoggingAnalyticsService>()),
      m_recorder(std::make_unique<AnalyticsRecorder>("", nullptr, nullptr)),
      m_appAnalytics(
          std::make_unique<SimulatedAppAnalytics>([] { return VantrelSDK::HasAnalyticsConsent(); })) {}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
VantrelSDKBehaviour::~VantrelSDKBehaviour() = default;

VantrelSDKBehaviour* VantrelSDKBehaviour::GetOrCreate() {
  if (VantrelSDKBehaviour* live = s_instance.Get()) {
    return live;
  }
  engine::Engine* running = engine::Engine::TryGet();
  if (running == nullptr) {
    return nullptr;
  }
  std::shared_ptr<VantrelSDKSettings> settings;
  if (engine::AssetDatabase* assets = running->Assets();
      assets != nullptr && assets->Exists(kVantrelSettingsPath)) {
    settings = assets->Load<VantrelSDKSettings>(kVantrelSettingsPath);
  }
  engine::GameObject* object = engine::GameObject::Create("VantrelSDK");
  auto* sdk = object->AddComponent<VantrelSDKBehaviour>();
  // An empty pointer is fine here: GetSettings then falls back to the defaults. If Awake has
  // already built the networks, this call builds them again with the loaded settings.
  sdk->SetSettings(std::move(settings));
  return sdk;
}

const VantrelSDKSettings& VantrelSDKBehaviour::GetSettings() const {
  static const VantrelSDKSettings kDefaults;
  return m_settings ? *m_settings : kDefaults;
}

void VantrelSDKBehaviour::SetSettings(std::shared_ptr<VantrelSDKSettings> settings) {
  m_settings = std::move(settings);
  // The simulated networks take their timing and dice at creation: made again while idle.
  if (m_usingSimulatedNetworks && !m_controller->IsShowingAd()) {
    UseSimulatedService();
  }
}

void VantrelSDKBehaviour::SetAdService(std::unique_ptr<IAdService> service) {
  // Cleared so that a later SetSettings does not put the simulated networks back over this
  // service.
  m_usingSimulatedNetworks = false;
  m_controller->SetService(std::move(service));
}

void VantrelSDKBehaviour::SetAnalyticsService(std::unique_ptr<IAnalyticsService> service) {
  // Null is ignored, because Analytics() dereferences the pointer unchecked.
  if (service) {
    m_analytics = std::move(service);
  }
}

void VantrelSDKBehaviour::UseSimulatedService() {
  const VantrelSDKSettings& settings = GetSettings();
  // The process-wide parameters replace all four settings values together, not one by one.
  AdSimParameters parameters = VantrelSDK::AdSimulation().value_or(AdSimParameters{
      settings.m_simFill, settings.m_simFail, settings.m_simEarlyClose, settings.m_loadSeconds});
  std::string warning;
  parameters = parameters.Clamped(warning);
  if (!warning.empty()) {
    engine::Log::Warning("ad simulation: " + warning);
  }
  // Two dice from one seed: the networks' draws do not depend on each other's.
  const uint32_t seed = VantrelSDK::SimulationSeed();
  // Both networks get the same screen object.
  std::shared_ptr<SimulatedAdService> screen = SimulatedAdNetworkCore::MakeScreen(
      std::make_unique<UIAdPresenter>(), settings.m_interstitialSeconds, settings.m_rewardedSeconds);
  auto system = std::make_unique<AdSystem>(
      std::make_unique<SimulatedPrimaryAdNetwork>(
          std::make_unique<SimulatedAdNetworkCore>(screen, parameters, seed * 2u + 1u)),
      std::make_unique<SimulatedFallbackAdNetwork>(
          std::make_unique<SimulatedAdNetworkCore>(screen, parameters, seed * 2u + 2u)),
      std::make_unique<SimulatedAttributionService>(),
      [this]() -> const VantrelSDKSettings& { return GetSettings(); });
  system->SetAdvertisingConsent([] { return VantrelSDK::HasAdvertisingConsent(); });
  system->SetInterstitialClockReset([this] { m_controller->ResetInterstitialInterval(); });
  m_controller->SetService(std::move(system));
  m_usingSimulatedNetworks = true;
}

void VantrelSDKBehaviour::Awake() {
  // A duplicate leaves before it touches the static state or builds a service.
  if (s_instance.Get() != nullptr && s_instance.Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  s_instance = this;
  // No SDK is alive: nothing of an earlier engine or scene carries over.
  s_appAnalyticsReady = false;
  // Only a root object is marked to persist; under a parent, its lifetime follows the parent's.
  if (GetTransform().GetParent() == nullptr) {
    engine::DontDestroyOnLoad(&GetGameObject());
  }
  // The clock turns ticks of 100 ns into Unix seconds: 25,000,000 ticks past the epoch become 2.5.
  m_recorder = std::make_unique<AnalyticsRecorder>(
      engine::Application::PersistentDataPath(), [] { return VantrelSDK::HasAnalyticsConsent(); },
      [] { return static_cast<double>(engine::Time::UtcNowTicks() - kVantrelUnixEpochTicks) / 1.0e7; });
  UseSimulatedService();
  if (!m_controller->AreAdsAvailable()) {
    engine::Log::Info("advertisements unavailable");
  }
}

void VantrelSDKBehaviour::Update() {
  s_appAnalyticsReady = true;
  m_recorder->Update();
  m_controller->Update(engine::Time::UnscaledDeltaTime());
}

void VantrelSDKBehaviour::OnDestroy() {
  // A duplicate being destroyed must not clear the state of the live behaviour.
  if (s_instance.Get() == this) {
    s_instance.Reset();
    s_appAnalyticsReady = false;
  }
  // Gives back a pause still held by an advertisement on the screen.
  m_controller->SetService(nullptr);
  // Keeps a late SetSettings from building a new service on a destroyed component.
  m_usingSimulatedNetworks = false;
}

}  // namespace ads
