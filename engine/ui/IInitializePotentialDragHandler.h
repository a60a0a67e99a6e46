#pragma once

namespace engine {

class PointerEventData;

/// Told on the press when this object would receive the drag (to stop a fling, for instance).
/// A component takes part by also deriving from this interface; the event system calls
/// the nearest active, enabled one from the object under the pointer upwards (see EventSystem).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
