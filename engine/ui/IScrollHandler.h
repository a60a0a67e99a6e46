#pragma once

namespace engine {

class PointerEventData;

/// Receives scroll-wheel movement over this object. A component takes part by also deriving from this
/// interface; the event system calls the nearest active, enabled one from the object under the pointer
/// upwards (see EventSystem).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
