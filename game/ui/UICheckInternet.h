#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

/// The window that a level load without network opens (GameUIManager, message-box layer). Its
/// check button asks the platform again (GameManager::HasInternetConnection): with a network the
/// window closes, without one it stays, without a message. While it is open it counts as an open
/// pop-up. Main thread only.
class UICheckInternet : public helperkit::UIWindow {
  PF_COMPONENT(UICheckInternet, helperkit::UIWindow)

 public:
  void OnClickedCheck();

  /// Authored: the check button.
  engine::Ref<engine::Button> m_buttonCheck;

  void Awake() override;
};

}  // namespace game
