#pragma once

namespace engine {

class PointerEventData;

/// Told when the pointer comes over this object or one of its descendants. A component takes part by also
/// deriving from this interface; the event system calls the nearest active, enabled one from the object under
/// the pointer upwards (see EventSystem).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
