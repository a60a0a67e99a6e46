#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Stand-in for the interactive UI's base of buttons and toggles until that lands: only the
/// interactable switch. Replaced by the engine's own.
class Selectable : public Component {
  PF_COMPONENT(Selectable, Component)

 public:
  /// Own switch and every ancestor canvas group's interactable switch.
  bool IsInteractable() const;
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  bool GetInteractableSelf() const { return m_interactable; }

 protected:
  bool m_interactable = true;
};

}  // namespace engine
