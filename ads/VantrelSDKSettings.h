#pragma once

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
};

}  // namespace ads
