#pragma once

#include <string>

#include "ads/AnalyticsValue.h"

namespace game {

class IFirebase;

/// Sends named events to the app-analytics SDK, converting their parameters to its types.
class KitFirebase {
 public:
  KitFirebase() = delete;

  /// Sends `eventId` with `parameters` (may be null) once `firebaseInterface` reports the SDK
  /// ready. Parameters are converted in order: 32- and 64-bit integers to integers, strings to
  /// strings, 32- and 64-bit floats to floating-point numbers; any other kind is left out with
  /// the error "firebase parameter conversion: unknown type: <kind>". False (the event dropped)
  /// when the SDK is not ready.
  static bool SendEvent(IFirebase* firebaseInterface, const std::string& eventId,
                        const ads::AnalyticsParameters* parameters);
};

}  // namespace game
