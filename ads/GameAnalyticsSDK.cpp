/*
 * Passes design events to the behaviour's recorder, replacing null parameters with an empty list
 * and ignoring whether Record stored them.
 */
#include "ads/GameAnalyticsSDK.h"

#include "ads/AnalyticsRecorder.h"
#include "ads/VantrelSDKBehaviour.h"

namespace ads {

void GameAnalyticsSDK::NewDesignEvent(const std::string& eventId, const AnalyticsParameters* parameters) {
  if (VantrelSDKBehaviour* sdk = VantrelSDKBehaviour::GetOrCreate()) {
    sdk->Recorder().Record(eventId, parameters != nullptr ? *parameters : AnalyticsParameters{});
  }
}

}  // namespace ads
