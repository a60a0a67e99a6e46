#pragma once

#include <cstdint>

namespace helperkit {

/// Base of every event on the bus. Each event class declares a distinct non-zero constant `ID`
/// and passes it to this constructor; listeners tell events apart by `id` and then read the
/// payload through the matching class (static_cast is safe once the id matches).
///
/// A fresh event object is made for every send. A queued event belongs to the bus until it has
/// been delivered; a listener must neither keep nor change an event it receives.
class BaseEvent {
 public:
  virtual ~BaseEvent() = default;

  /// Identifier of the event's class (its `ID`); 0 is never valid.
  uint32_t id = 0;

 protected:
  explicit BaseEvent(uint32_t eventId) : id(eventId) {}
  BaseEvent(const BaseEvent&) = default;
  BaseEvent& operator=(const BaseEvent&) = default;
};

}  // namespace helperkit
