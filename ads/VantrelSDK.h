#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/AdSimParameters.h"
#include "ads/VantrelSDKBehaviour.h"

namespace helperkit {
class IPrivacyPolicySaveData;
}

namespace ads {

/// The game publisher's SDK as the game calls it: advertising (`Monetization`) and progression
/// tracking (`Tracking`). Every call goes to the SDK's behaviour, which is made on first use when
/// the scene has none. Main thread only; calls without a running engine do nothing (a rewarded
/// request then gets no result, since nothing could deliver it).
class VantrelSDK {
 public:
  VantrelSDK() = delete;

  /// Switches advertisements off for the whole process (the `--no-ads` command line), on top of
  /// the settings' own switch. Survives engines; tests that set it put it back.
  static void SetAdsSwitchedOff(bool off);
  static bool AdsSwitchedOff();
  /// Switches interstitials alone off for the whole process (the desktop build does so unless
  /// `--ads` is given); rewarded advertisements stay available. Survives engines; tests that set
  /// it put it back.
  static void SetInterstitialsSwitchedOff(bool off);
  static bool InterstitialsSwitchedOff();

  /// Replaces the simulated ad networks' parameters for the whole process (`--ad-sim`; nothing:
  /// the settings' own). Takes effect for the networks made after it. Survives engines; tests
  /// that set it put it back.
  static void SetAdSimulation(std::optional<AdSimParameters> parameters);
  static std::optional<AdSimParameters> AdSimulation();
  /// Seeds the simulated networks' dice (the run's `--seed`) for the networks made after it.
  static void SetSimulationSeed(uint32_t seed);
  static uint32_t SimulationSeed();
  /// The player's consents, read each time they matter (the game's save data; it must outlive
  /// its use and is taken away with null). Without a store no consent is given: advertisements
  /// are requested non-personalised and progression is not tracked. Main thread only.
  static void SetConsentStore(const helperkit::IPrivacyPolicySaveData* store);
  static bool HasAdvertisingConsent();
  static bool HasAnalyticsConsent();

  class Monetization {
   public:
    Monetization() = delete;

    /// Fire and forget: shows an interstitial for `placementName` unless advertisements are off,
    /// one is on the screen, none is loaded, or (unless `ignoreInterval`) the SDK's interstitial
    /// interval has not passed since the last advertisement closed.
    static void ShowInterstitial(const std::string& placementName, bool ignoreInterval);
    /// A rewarded advertisement can be shown now.
    static bool IsRewardedVideoAvailable();
    /// Shows one rewarded advertisement; later calls `callback` exactly once, on the main thread,
    /// with true when it was watched to the end and false otherwise (closed early, or none
    /// could be shown).
    static void ShowRewardedVideo(const std::string& placementName,
                                  VantrelSDKBehaviour::RewardedVideoResultDelegate callback);
    /// Starts the interstitial interval again now (the ad adapter calls it after its own ads).
    static void ResetInterstitialInterval();
  };

  class Tracking {
   public:
    Tracking() = delete;

    /// Progression events for the 1-based `level`; the two strings are free-form details. Sent
    /// only with the player's analytics consent.
    static void TrackLevelStart(int level, const std::string& detail1, const std::string& detail2);
    static void TrackLevelComplete(int level, const std::string& detail1, const std::string& detail2);
    static void TrackLevelFail(int level, const std::string& detail1, const std::string& detail2);
  };
};

}  // namespace ads
