/*
 * Forwards events to the behaviour's app analytics; with no behaviour, LogEvent returns false and
 * the parameters are dropped.
 */
#include "ads/AppAnalyticsSDK.h"

#include "ads/VantrelSDKBehaviour.h"

namespace ads {

bool AppAnalyticsSDK::LogEvent(const std::string& name, std::vector<AppAnalyticsParameter> parameters) {
  VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate();
  return sdk != nullptr && sdk->AppAnalytics().LogEvent(name, std::move(parameters));
}

}  // namespace ads
