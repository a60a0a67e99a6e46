/*
 * Implements the base behaviour of managed UI elements: taking on the state given at creation,
 * switching all child buttons together, and closing at once by destroying or deactivating the
 * object. The methods are virtual, so a derived element can replace the immediate close.
 */
#include "helper_kit/ui/UIElement.h"

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace helperkit {

// The element's state is set by the manager at run time, never authored.
PF_DEFINE_COMPONENT(UIElement) {}

void UIElement::Construct(const std::string& name, UILifeTime lifeTime, int layer, bool isUnique) {
  // Only the flag is set; the buttons are not touched until SetInteractable runs.
  m_interactable = true;
  m_removed = false;
  m_hasDisabledOthers = false;
  GetGameObject().SetName(name);
  m_lifeTime = lifeTime;
  m_layer = layer;
  m_isUnique = isUnique;
}

void UIElement::SetInteractable(bool interactable) {
  std::vector<engine::Button*> buttons;
  GetGameObject().GetComponentsInChildren(buttons, true);
  for (engine::Button* button : buttons) {
    button->SetInteractable(interactable);
  }
  m_interactable = interactable;
}

void UIElement::StartClose(FinalAction finalAction) {
  if (finalAction == FinalAction::DestroySelf) {
    engine::Destroy(&GetGameObject());
  } else if (finalAction == FinalAction::DisableSelf) {
    GetGameObject().SetActive(false);
  }
}

}  // namespace helperkit
