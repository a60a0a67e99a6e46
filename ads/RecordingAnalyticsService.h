#pragma once

#include <string>
#include <vector>

#include "ads/IAnalyticsService.h"

namespace ads {

/// A test fake that keeps every progression event it is given, in order.
class RecordingAnalyticsService final : public IAnalyticsService {
 public:
  struct Event {
    ProgressionStatus status;
    int level;
    std::string detail1;
    std::string detail2;
  };

  void TrackProgression(ProgressionStatus status, int level, const std::string& detail1,
                        const std::string& detail2) override {
    m_events.push_back(Event{status, level, detail1, detail2});
  }
  const std::vector<Event>& Events() const { return m_events; }

 private:
  std::vector<Event> m_events;
};

}  // namespace ads
