#pragma once

namespace engine {

class PointerEventData;

/// Receives every pointer movement of a drag; having one makes the object the drag's receiver. A component
/// takes part by also deriving from this interface; the event system calls the nearest active, enabled one
/// from the object under the pointer upwards (see EventSystem).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
