/*
 * Sends left-button pointer clicks and code-made presses through one check of the button's state
 * before the click signal's subscribers are called.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

PF_DEFINE_COMPONENT(Button) {}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    return;
  }
  m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) {
    return;
  }
  Press();
}

}  // namespace engine
