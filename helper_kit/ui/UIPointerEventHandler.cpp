/*
 * Tracks whether a press is held and passes presses and releases on; the flag changes first, so
 * subscribers already read the new state.
 */
#include "helper_kit/ui/UIPointerEventHandler.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIPointerEventHandler) {}

void UIPointerEventHandler::OnPointerDown(engine::PointerEventData& eventData) {
  m_isHolding = true;
  m_onPointerDown.Invoke(eventData);
}

void UIPointerEventHandler::OnPointerUp(engine::PointerEventData& eventData) {
  m_isHolding = false;
  m_onPointerUp.Invoke(eventData);
}

}  // namespace helperkit
