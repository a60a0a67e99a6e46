/*
 * Wires the authored retry button to a handler that asks for an advertisement, closes the window
 * and then signals its listeners.
 */
#include "game/ui/UILoseScreen.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

engine::Signal<> UILoseScreen::OnLoseRetry;

PF_DEFINE_COMPONENT(UILoseScreen) {
  type.Field("m_buttonRetry", &UILoseScreen::m_buttonRetry);
}

void UILoseScreen::Awake() {
  helperkit::UIWindow::Awake();
  if (engine::Button* button = m_buttonRetry.Get()) {
    button->OnClick().Add(this, [this] { OnClickedRetry(); });
  }
}

void UILoseScreen::OnClickedRetry() {
  if (IsClosing() || !GetGameObject().IsActiveInHierarchy()) {
    return;
  }
  GameManager::ShowInterstitial(kRetryInterstitialPlacement, false);
  if (helperkit::UIManager* manager = helperkit::UIManager::InstanceBase()) {
    manager->CloseUIElement(this);
  } else {
    StartClose(helperkit::FinalAction::DisableSelf);
  }
  // Raised last, so listeners run after the close has been requested, whichever of the two closing
  // routes was taken.
  OnLoseRetry.Invoke();
}

}  // namespace game
