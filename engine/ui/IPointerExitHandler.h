#pragma once

namespace engine {

class PointerEventData;

/// Told when the pointer leaves this object and its descendants. A component takes part by also deriving from
/// this interface; the event system calls the nearest active, enabled one from the object under the pointer
/// upwards (see EventSystem).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
