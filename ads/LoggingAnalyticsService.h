#pragma once

#include "ads/IAnalyticsService.h"

namespace ads {

/// The local analytics simulation: each progression event is one info line in the log,
/// "progression: start level 3" (details, when given, follow in parentheses:
/// "progression: fail level 3 (a, b)").
class LoggingAnalyticsService final : public IAnalyticsService {
 public:
  void TrackProgression(ProgressionStatus status, int level, const std::string& detail1,
                        const std::string& detail2) override;
};

}  // namespace ads
