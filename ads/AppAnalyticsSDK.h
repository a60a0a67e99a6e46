#pragma once

#include <string>
#include <vector>

#include "ads/SimulatedAppAnalytics.h"

namespace ads {

/// The app-analytics SDK as the game calls it: events with typed parameters, usable once the
/// publisher SDK reports it ready (VantrelSDKBehaviour::IsAppAnalyticsReady). Simulated locally
/// (SimulatedAppAnalytics, honouring the analytics consent). Main thread only; without a running
/// engine the event is dropped.
class AppAnalyticsSDK {
 public:
  AppAnalyticsSDK() = delete;

  /// Logs one event; returns whether the SDK took it.
  static bool LogEvent(const std::string& name, std::vector<AppAnalyticsParameter> parameters);
};

}  // namespace ads
