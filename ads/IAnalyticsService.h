#pragma once

#include <string>

#include "ads/ProgressionStatus.h"

namespace ads {

/// The analytics service the publisher SDK reports to: the log in play, a recording fake in
/// tests. Main thread only.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  /// One progression event for the 1-based `level`, with two free-form details (the game passes
  /// empty ones).
  virtual void TrackProgression(ProgressionStatus status, int level, const std::string& detail1,
                                const std::string& detail2) = 0;
};

}  // namespace ads
