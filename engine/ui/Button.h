#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A Selectable that reports clicks: a press and a release on the button with no drag taking
/// the press over (see EventSystem). Only an active, enabled, interactable button reports.
/// Main thread only.
class Button : public Selectable, public IPointerClickHandler {
  PF_COMPONENT(Button, Selectable)

 public:
  /// Called on each click; subscribers pass themselves as owner.
  Signal<>& OnClick() { return m_onClick; }
  /// Clicks the button from code, under the same conditions as a pointer click.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  Signal<> m_onClick;
};

}  // namespace engine
