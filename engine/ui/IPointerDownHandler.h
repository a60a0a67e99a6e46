#pragma once

namespace engine {

class PointerEventData;

/// Receives the press of the pointer. A component takes part by also deriving from this interface; the event
/// system calls the nearest active, enabled one from the object under the pointer upwards (see EventSystem).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
