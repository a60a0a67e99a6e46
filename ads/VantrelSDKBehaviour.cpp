/*
 * Finds or builds the one live component behind the SDK façade and runs its advertising every
 * frame. Awake claims the shared instance and installs the simulated ad service, Update advances
 * the controller, and OnDestroy gives the claim back and drops the service. The controller asks
 * for the settings through a callback, while the simulated service holds timing handed to it, so
 * SetSettings has to pass changes on.
 */
#include "ads/VantrelSDKBehaviour.h"

#include "ads/IAnalyticsService.h"
#include "ads/LoggingAnalyticsService.h"
#include "ads/SimulatedAdService.h"
#include "ads/UIAdPresenter.h"
#include "ads/VantrelAdController.h"
#include "ads/VantrelSDKSettings.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace ads {

PF_DEFINE_COMPONENT(VantrelSDKBehaviour) {
  type.Field("m_settings", &VantrelSDKBehaviour::m_settings);
}

engine::Ref<VantrelSDKBehaviour> VantrelSDKBehaviour::s_instance;
bool VantrelSDKBehaviour::s_appAnalyticsReady = false;
// The signals are static, so listeners can connect before a behaviour exists; neither Awake nor
// OnDestroy clears them.
engine::Signal<> VantrelSDKBehaviour::OnAdStart;
engine::Signal<> VantrelSDKBehaviour::OnAdStop;
engine::Signal<const VantrelAdSuccess&> VantrelSDKBehaviour::OnInterstitialSucceed;
engine::Signal<const VantrelAdError&> VantrelSDKBehaviour::OnInterstitialFailed;
engine::Signal<const VantrelAdError&> VantrelSDKBehaviour::OnRewardedFailed;

namespace {
constexpr const char* kVantrelSettingsPath = "ads/vantrel_settings";

SimulatedAdService::Timing VantrelTimingFrom(const VantrelSDKSettings& settings) {
  SimulatedAdService::Timing timing;
  timing.interstitialSeconds = settings.m_interstitialSeconds;
  timing.rewardedSeconds = settings.m_rewardedSeconds;
  timing.loadSeconds = settings.m_loadSeconds;
  return timing;
}
}  // namespace

// The callback captures this and goes through GetSettings, so the controller sees settings
// replaced later, including a change to or from null.
VantrelSDKBehaviour::VantrelSDKBehaviour()
    : m_controller(std::make_unique<VantrelAdController>(
          [this]() -> const VantrelSDKSettings& { return GetSettings(); })),
      m_analytics(std::make_unique<LoggingAnalyticsService>()) {}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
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
  // Works whether or not Awake has run by now: an existing simulated service gets the loaded
  // timing here, and one made later reads it from m_settings.
  sdk->SetSettings(std::move(settings));
  return sdk;
}

// The reference may point into the current asset, so don't keep it across SetSettings, which can
// release that asset.
const VantrelSDKSettings& VantrelSDKBehaviour::GetSettings() const {
  static const VantrelSDKSettings kDefaults;
  return m_settings ? *m_settings : kDefaults;
}

void VantrelSDKBehaviour::SetSettings(std::shared_ptr<VantrelSDKSettings> settings) {
  m_settings = std::move(settings);
  if (m_simulated != nullptr) {
    m_simulated->SetTiming(VantrelTimingFrom(GetSettings()));
  }
}

void VantrelSDKBehaviour::SetAdService(std::unique_ptr<IAdService> service) {
  // Forget the simulation, so a later SetSettings does not push timing into a service that is no
  // longer in use.
  m_simulated = nullptr;
  m_controller->SetService(std::move(service));
}

void VantrelSDKBehaviour::SetAnalyticsService(std::unique_ptr<IAnalyticsService> service) {
  // Null is ignored, because Analytics() dereferences the pointer unchecked.
  if (service) {
    m_analytics = std::move(service);
  }
}

void VantrelSDKBehaviour::UseSimulatedService() {
  auto simulated = std::make_unique<SimulatedAdService>(std::make_unique<UIAdPresenter>(),
                                                        VantrelTimingFrom(GetSettings()));
  // Take the raw pointer before the move empties the unique_ptr; the controller owns the service
  // from then on.
  SimulatedAdService* raw = simulated.get();
  m_controller->SetService(std::move(simulated));
  m_simulated = raw;
}

void VantrelSDKBehaviour::Awake() {
  if (s_instance.Get() != nullptr && s_instance.Get() != this) {
    // A duplicate leaves before touching the static state or installing a service.
    engine::Destroy(&GetGameObject());
    return;
  }
  s_instance = this;
  // No SDK is alive: nothing of an earlier engine or scene carries over.
  s_appAnalyticsReady = false;
  if (GetTransform().GetParent() == nullptr) {
    engine::DontDestroyOnLoad(&GetGameObject());
  }
  UseSimulatedService();
  if (!m_controller->AreAdsAvailable()) {
    engine::Log::Info("advertisements unavailable");
  }
}

void VantrelSDKBehaviour::Update() {
  s_appAnalyticsReady = true;
  // Unscaled time keeps advertisements running while game time is paused.
  m_controller->Update(engine::Time::UnscaledDeltaTime());
}

void VantrelSDKBehaviour::OnDestroy() {
  // A destroyed duplicate must not unregister the live behaviour.
  if (s_instance.Get() == this) {
    s_instance.Reset();
    s_appAnalyticsReady = false;
  }
  // Gives back a pause still held by an advertisement on the screen.
  m_controller->SetService(nullptr);
  m_simulated = nullptr;
}

}  // namespace ads
