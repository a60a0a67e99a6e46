#pragma once

#include <string>

#include "ads/AnalyticsValue.h"

namespace ads {

/// The game-analytics SDK as the game calls it: design events with a parameter map. Simulated
/// locally: each event goes to the publisher SDK's analytics recorder, which writes it into the
/// local analytics store only with the player's analytics consent. Main thread only; without a
/// running engine the event is dropped.
class GameAnalyticsSDK {
 public:
  GameAnalyticsSDK() = delete;

  /// One design event; `parameters` may be null.
  static void NewDesignEvent(const std::string& eventId, const AnalyticsParameters* parameters);
};

}  // namespace ads
