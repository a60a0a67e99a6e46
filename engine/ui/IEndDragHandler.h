#pragma once

namespace engine {

class PointerEventData;

/// Told when the pointer is released after a drag. A component takes part by also deriving from this
/// interface; the event system calls the nearest active, enabled one from the object under the pointer
/// upwards (see EventSystem).
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
