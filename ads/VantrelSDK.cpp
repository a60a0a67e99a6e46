/*
 * Holds the process-wide advertising switches, the simulation values and the consent store, and
 * forwards the game's advertising and progression calls to the SDK's behaviour. Each forwarded
 * call fetches the behaviour through GetOrCreate, which may make it, and does without when that
 * returns null. The switches and consents are read when a decision is made, while the simulation
 * parameters and seed are read when the simulated networks are built, so a later change waits for
 * the next build.
 */
#include "ads/VantrelSDK.h"

#include <atomic>

#include "ads/AnalyticsRecorder.h"
#include "ads/IAnalyticsService.h"
#include "ads/VantrelAdController.h"
#include "engine/core/Log.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"

namespace ads {

namespace {
// The two switches are atomic and may be read from any thread; the globals below them are plain
// and belong to the main thread.
std::atomic<bool> g_vantrelAdsSwitchedOff{false};
std::atomic<bool> g_vantrelInterstitialsSwitchedOff{false};
std::optional<AdSimParameters> g_vantrelAdSimulation;
uint32_t g_vantrelSimulationSeed = 0;
const helperkit::IPrivacyPolicySaveData* g_vantrelConsentStore = nullptr;

// Consent is checked first, so without it a tracking call does not even create the behaviour. With
// it, the event goes to two places: the analytics service gets the details too, the recorder only
// the level.
void VantrelTrack(ProgressionStatus status, int level, const std::string& detail1,
                  const std::string& detail2) {
  if (!VantrelSDK::HasAnalyticsConsent()) {
    return;
  }
  if (VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate()) {
    sdk->Analytics().TrackProgression(status, level, detail1, detail2);
    // Indexed by the numeric value of the status, so the order here must match ProgressionStatus.
    // A new status needs a name too, or the read runs past the end of the array.
    static constexpr const char* kRowNames[] = {"level_start", "level_complete", "level_fail"};
    sdk->Recorder().Record(kRowNames[static_cast<int>(status)], AnalyticsParameters{{"level_number", level}});
  }
}
}  // namespace

void VantrelSDK::SetAdsSwitchedOff(bool off) {
  g_vantrelAdsSwitchedOff = off;
}

bool VantrelSDK::AdsSwitchedOff() {
  return g_vantrelAdsSwitchedOff;
}

void VantrelSDK::SetInterstitialsSwitchedOff(bool off) {
  g_vantrelInterstitialsSwitchedOff = off;
}

bool VantrelSDK::InterstitialsSwitchedOff() {
  return g_vantrelInterstitialsSwitchedOff;
}

void VantrelSDK::SetAdSimulation(std::optional<AdSimParameters> parameters) {
  g_vantrelAdSimulation = parameters;
}

std::optional<AdSimParameters> VantrelSDK::AdSimulation() {
  return g_vantrelAdSimulation;
}

void VantrelSDK::SetSimulationSeed(uint32_t seed) {
  g_vantrelSimulationSeed = seed;
}

uint32_t VantrelSDK::SimulationSeed() {
  return g_vantrelSimulationSeed;
}

void VantrelSDK::SetConsentStore(const helperkit::IPrivacyPolicySaveData* store) {
  g_vantrelConsentStore = store;
}

bool VantrelSDK::HasAdvertisingConsent() {
  // The null test must come first: with no store there is nothing to ask, and the answer is no.
  return g_vantrelConsentStore != nullptr && g_vantrelConsentStore->HasUserConsentAdvertising();
}

bool VantrelSDK::HasAnalyticsConsent() {
  return g_vantrelConsentStore != nullptr && g_vantrelConsentStore->HasUserConsentAnalytics();
}

void VantrelSDK::Monetization::ShowInterstitial(const std::string& placementName, bool ignoreInterval) {
  if (VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate()) {
    sdk->Controller().ShowInterstitial(placementName, ignoreInterval);
  }
}

bool VantrelSDK::Monetization::IsRewardedVideoAvailable() {
  // Merely asking can create the behaviour and, with it, the networks.
  VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate();
  return sdk != nullptr && sdk->Controller().IsRewardedVideoAvailable();
}

void VantrelSDK::Monetization::ShowRewardedVideo(const std::string& placementName,
                                                 VantrelSDKBehaviour::RewardedVideoResultDelegate callback) {
  // The callback is handed over to the controller, which owns it from here. Without a behaviour it
  // is dropped uncalled and only the warning below remains.
  if (VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate()) {
    sdk->Controller().ShowRewardedVideo(placementName, std::move(callback));
    return;
  }
  engine::Log::Warning("rewarded video requested without a running engine");
}

void VantrelSDK::Monetization::ResetInterstitialInterval() {
  if (VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate()) {
    sdk->Controller().ResetInterstitialInterval();
  }
}

void VantrelSDK::Tracking::TrackLevelStart(int level, const std::string& detail1,
                                           const std::string& detail2) {
  VantrelTrack(ProgressionStatus::Start, level, detail1, detail2);
}

void VantrelSDK::Tracking::TrackLevelComplete(int level, const std::string& detail1,
                                              const std::string& detail2) {
  VantrelTrack(ProgressionStatus::Complete, level, detail1, detail2);
}

void VantrelSDK::Tracking::TrackLevelFail(int level, const std::string& detail1, const std::string& detail2) {
  VantrelTrack(ProgressionStatus::Fail, level, detail1, detail2);
}

}  // namespace ads
