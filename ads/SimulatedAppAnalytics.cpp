/*
 * Checks consent afresh for each event, with a missing check counting as refusal, and counts and
 * queues only what passes.
 */
#include "ads/SimulatedAppAnalytics.h"

namespace ads {

bool SimulatedAppAnalytics::LogEvent(const std::string& name, std::vector<AppAnalyticsParameter> parameters) {
  if (!m_hasConsent || !m_hasConsent()) {
    return false;
  }
  ++m_count;
  m_recent.push_back(Event{name, std::move(parameters)});
  // The 257th event drops the first, while m_count still says 257.
  if (m_recent.size() > kKeptEvents) {
    m_recent.pop_front();
  }
  return true;
}

}  // namespace ads
