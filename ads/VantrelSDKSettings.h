#pragma once

#include <string>

#include "engine/content/DataAsset.h"

namespace ads {

/// The publisher SDK's advertising settings, authored as `ads/vantrel_settings`
/// (`{"type": "VantrelSDKSettings", ...}`). A fresh record holds the defaults below, which are
/// also what the SDK uses when no settings asset is given.
class VantrelSDKSettings final : public engine::DataAsset {
  PF_DATA_ASSET(VantrelSDKSettings, engine::DataAsset)

 public:
  /// Advertisements can be shown at all (off: every request takes the no-ad path).
  bool m_adsEnabled = true;
  /// Real seconds that must pass after an advertisement closed before the next interstitial;
  /// 0 for none. The first interstitial of a run is never held back.
  float m_interstitialInterval = 30.0f;
  /// Real seconds an interstitial stays before it closes by itself.
  float m_interstitialSeconds = 5.0f;
  /// Real seconds a rewarded advertisement must be watched to earn its reward.
  float m_rewardedSeconds = 10.0f;
  /// Real seconds the simulated service takes to load an advertisement, at start and after each
  /// one shown.
  float m_loadSeconds = 1.0f;

  /// The ad adapter: use the primary network at all (off: every request goes to the fallback).
  bool m_primaryEnabled = true;
  /// The primary network's unit identifiers.
  std::string m_primaryBannerUnit = "primary/banner";
  std::string m_primaryInterstitialUnit = "primary/interstitial";
  std::string m_primaryRewardedUnit = "primary/rewarded";
  /// The fallback network's placement identifiers.
  std::string m_fallbackBannerPlacement = "fallback_banner";
  std::string m_fallbackInterstitialPlacement = "fallback_interstitial";
  std::string m_fallbackRewardedPlacement = "fallback_rewarded";
  /// The active test group's switches: which formats the primary network loads.
  bool m_testGroupBanners = true;
  bool m_testGroupInterstitials = true;
  bool m_testGroupRewarded = true;
  /// Whether the fallback banner is loaded when the primary banner fails.
  bool m_loadFallbackBanner = true;
  /// The player's identifier given to the fallback network.
  std::string m_attributionUserId = "local-player";

  /// The simulated networks (see AdSimParameters; the latency is m_loadSeconds): the chance that
  /// a load finds an advertisement, that a show fails, that the simulated player closes an
  /// advertisement early. Held to 0 to 1 with a warning.
  float m_simFill = 1.0f;
  float m_simFail = 0.0f;
  float m_simEarlyClose = 0.0f;
};

}  // namespace ads
