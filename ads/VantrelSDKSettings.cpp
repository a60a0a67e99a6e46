/*
 * Registers the fields of the SDK's settings asset with the engine's type builder, pairing each
 * name with its member. The strings repeat the member names by hand, so a renamed member has to be
 * changed in both places.
 */
#include "ads/VantrelSDKSettings.h"

#include "engine/content/TypeBuilder.h"

namespace ads {

PF_DEFINE_DATA_ASSET(VantrelSDKSettings) {
  // The controller reads this switch and the interval below afresh for each decision, so a change
  // applies to the next request.
  type.Field("m_adsEnabled", &VantrelSDKSettings::m_adsEnabled);
  type.Field("m_interstitialInterval", &VantrelSDKSettings::m_interstitialInterval);
  // These durations are taken when the simulated networks are built.
  type.Field("m_interstitialSeconds", &VantrelSDKSettings::m_interstitialSeconds);
  type.Field("m_rewardedSeconds", &VantrelSDKSettings::m_rewardedSeconds);
  type.Field("m_loadSeconds", &VantrelSDKSettings::m_loadSeconds);
  type.Field("m_primaryEnabled", &VantrelSDKSettings::m_primaryEnabled);
  type.Field("m_primaryBannerUnit", &VantrelSDKSettings::m_primaryBannerUnit);
  type.Field("m_primaryInterstitialUnit", &VantrelSDKSettings::m_primaryInterstitialUnit);
  type.Field("m_primaryRewardedUnit", &VantrelSDKSettings::m_primaryRewardedUnit);
  type.Field("m_fallbackBannerPlacement", &VantrelSDKSettings::m_fallbackBannerPlacement);
  type.Field("m_fallbackInterstitialPlacement", &VantrelSDKSettings::m_fallbackInterstitialPlacement);
  type.Field("m_fallbackRewardedPlacement", &VantrelSDKSettings::m_fallbackRewardedPlacement);
  type.Field("m_testGroupBanners", &VantrelSDKSettings::m_testGroupBanners);
  type.Field("m_testGroupInterstitials", &VantrelSDKSettings::m_testGroupInterstitials);
  type.Field("m_testGroupRewarded", &VantrelSDKSettings::m_testGroupRewarded);
  type.Field("m_loadFallbackBanner", &VantrelSDKSettings::m_loadFallbackBanner);
  type.Field("m_attributionUserId", &VantrelSDKSettings::m_attributionUserId);
  // Together with m_loadSeconds these feed the simulation, but only when no process-wide
  // parameters are set; they are clamped before use.
  type.Field("m_simFill", &VantrelSDKSettings::m_simFill);
  type.Field("m_simFail", &VantrelSDKSettings::m_simFail);
  type.Field("m_simEarlyClose", &VantrelSDKSettings::m_simEarlyClose);
}

}  // namespace ads
