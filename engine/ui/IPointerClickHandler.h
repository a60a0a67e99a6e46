#pragma once

namespace engine {

class PointerEventData;

/// Receives a click: a press and a release on the same object, not cancelled by a drag. A component takes
/// part by also deriving from this interface; the event system calls the nearest active, enabled one from the
/// object under the pointer upwards (see EventSystem).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
