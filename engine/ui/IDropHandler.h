#pragma once

namespace engine {

class PointerEventData;

/// Told when a drag ends over this object. A component takes part by also deriving from this interface; the
/// event system calls the nearest active, enabled one from the object under the pointer upwards (see
/// EventSystem).
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
