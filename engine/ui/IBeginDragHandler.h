#pragma once

namespace engine {

class PointerEventData;

/// Told when a drag starts: the pointer moved past the drag threshold while pressed. A component takes part
/// by also deriving from this interface; the event system calls the nearest active, enabled one from the
/// object under the pointer upwards (see EventSystem).
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
