#pragma once

namespace engine {

class PointerEventData;

/// Receives the release of a press that went down on this object (wherever the pointer is then). A component
/// takes part by also deriving from this interface; the event system calls the nearest active, enabled one
/// from the object under the pointer upwards (see EventSystem).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
