/*
 * Writes each report to the log as one line, then stores a copy in the list for its kind, the two
 * lists filling separately.
 */
#include "ads/SimulatedAttributionService.h"

#include <sstream>

#include "engine/core/Log.h"

namespace ads {

namespace {
// Reports are capped so that a soak of days cannot grow them without bound.
constexpr size_t kAttributionKeptReports = 10000;
}  // namespace

void SimulatedAttributionService::TrackAdImpression(const AttributionAdImpression& impression) {
  std::ostringstream line;
  line << "attribution: " << engine::EnumName(impression.format) << " impression " << impression.revenue
       << ' ' << impression.currency << " at " << impression.placement;
  engine::Log::Info(line.str());
  // The earliest reports are the ones kept: with 10000 held, the next is logged but not stored, so
  // Impressions() stops growing while the log goes on.
  if (m_impressions.size() < kAttributionKeptReports) {
    m_impressions.push_back(impression);
  }
}

void SimulatedAttributionService::TrackEvent(const AttributionEvent& event) {
  std::ostringstream line;
  line << "attribution: " << event.name << ' ' << event.value << ' ' << event.firstDimension;
  engine::Log::Info(line.str());
  if (m_events.size() < kAttributionKeptReports) {
    m_events.push_back(event);
  }
}

}  // namespace ads
