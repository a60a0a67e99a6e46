/*
 * Connects the check button to a handler that closes the window through the UI manager, or
 * directly without one, once the game manager reports a connection.
 */
#include "game/ui/UICheckInternet.h"

#include "engine/content/TypeBuilder.h"
#include "game/GameManager.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(UICheckInternet) {
  type.Field("m_buttonCheck", &UICheckInternet::m_buttonCheck);
}

void UICheckInternet::Awake() {
  helperkit::UIWindow::Awake();
  if (engine::Button* button = m_buttonCheck.Get()) {
    button->OnClick().Add(this, [this] { OnClickedCheck(); });
  }
}

void UICheckInternet::OnClickedCheck() {
  // IsClosing keeps a second tap from starting another close.
  if (!GameManager::HasInternetConnection() || IsClosing()) {
    return;
  }
  if (helperkit::UIManager* manager = helperkit::UIManager::InstanceBase()) {
    manager->CloseUIElement(this);
  } else {
    StartClose(helperkit::FinalAction::DisableSelf);
  }
}

}  // namespace game
