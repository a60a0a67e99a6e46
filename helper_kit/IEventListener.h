#pragma once

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// Receives events from the EventManager for every identifier it subscribed to. A listener
/// that is also an engine object (a component) stops being called once it has been deleted;
/// any other listener must unsubscribe before it goes away.
class IEventListener {
 public:
  virtual ~IEventListener() = default;

  /// One event; tell kinds apart by `baseEvent.id`. Called on the thread that delivers (the main
  /// thread in the game), with the bus's lock held, so the listener may subscribe, queue or
  /// deliver at once from here.
  virtual void OnEvent(const BaseEvent& baseEvent) = 0;
};

}  // namespace helperkit
