/*
 * Registers the settings' fields with the content system under their member names; a renamed key
 * here would no longer match assets authored with the old one.
 */
#include "ads/VantrelSDKSettings.h"

#include "engine/content/TypeBuilder.h"

namespace ads {

PF_DEFINE_DATA_ASSET(VantrelSDKSettings) {
  type.Field("m_adsEnabled", &VantrelSDKSettings::m_adsEnabled);
  type.Field("m_interstitialInterval", &VantrelSDKSettings::m_interstitialInterval);
  type.Field("m_interstitialSeconds", &VantrelSDKSettings::m_interstitialSeconds);
  type.Field("m_rewardedSeconds", &VantrelSDKSettings::m_rewardedSeconds);
  type.Field("m_loadSeconds", &VantrelSDKSettings::m_loadSeconds);
}

}  // namespace ads
