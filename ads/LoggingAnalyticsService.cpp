/*
 * Turns each progression event into one info line in the log, keeping no state between calls.
 */
#include "ads/LoggingAnalyticsService.h"

#include "engine/core/Log.h"

namespace ads {

void LoggingAnalyticsService::TrackProgression(ProgressionStatus status, int level,
                                               const std::string& detail1, const std::string& detail2) {
  const char* what = status == ProgressionStatus::Start      ? "start"
                     : status == ProgressionStatus::Complete ? "complete"
                                                             : "fail";
  std::string line = std::string("progression: ") + what + " level " + std::to_string(level);
  // One filled detail is enough to print both, so "a" with an empty second one gives "(a, )".
  if (!detail1.empty() || !detail2.empty()) {
    line += " (" + detail1 + ", " + detail2 + ")";
  }
  engine::Log::Info(line);
}

}  // namespace ads
