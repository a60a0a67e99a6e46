#pragma once

#include <string_view>

namespace game {

/// The one entry for named analytics events, as the application controller logs its launch event.
/// The controller finds it as a component implementing this interface on its object or on a root
/// object of the scene; without one, Null() drops every event. Main thread only.
class IAppEventLogger {
 public:
  virtual ~IAppEventLogger() = default;

  /// Queues the analytics event `name` without parameters.
  virtual void LogAppEvent(std::string_view name) = 0;

  /// A logger that drops every event.
  static IAppEventLogger& Null();
};

}  // namespace game
