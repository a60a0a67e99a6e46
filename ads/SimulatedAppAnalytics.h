#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ads {

/// A typed parameter as the app-analytics SDK takes it: an integer, a floating-point number or a
/// string.
struct AppAnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

/// The local stand-in for the app-analytics SDK: it takes events with typed parameters only
/// while the player's analytics consent is given, counts them and keeps the last
/// `kKeptEvents` for inspection. It sends nothing; the game-analytics side writes the local store.
/// Main thread only.
class SimulatedAppAnalytics {
 public:
  struct Event {
    std::string name;
    std::vector<AppAnalyticsParameter> parameters;
  };
  static constexpr size_t kKeptEvents = 256;

  explicit SimulatedAppAnalytics(std::function<bool()> hasConsent) : m_hasConsent(std::move(hasConsent)) {}

  /// Takes the event when the consent is given; returns whether it did.
  bool LogEvent(const std::string& name, std::vector<AppAnalyticsParameter> parameters);

  int64_t EventCount() const { return m_count; }
  const std::deque<Event>& RecentEvents() const { return m_recent; }

 private:
  std::function<bool()> m_hasConsent;
  int64_t m_count = 0;
  std::deque<Event> m_recent;
};

}  // namespace ads
