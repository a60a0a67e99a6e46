#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

/// The window after a lost level: one retry button. Retrying asks for the interstitial
/// "inter_lose_level_restart" (the SDK's interval respected), closes the window and raises
/// OnLoseRetry, on which the application controller reloads the same level. Main thread only.
class UILoseScreen : public helperkit::UIWindow {
  PF_COMPONENT(UILoseScreen, helperkit::UIWindow)
 public:
  /// Placement of the interstitial asked for on retry.
  static constexpr const char* kRetryInterstitialPlacement = "inter_lose_level_restart";

  /// Raised once per retry.
  static engine::Signal<> OnLoseRetry;

  /// The retry; ignored while the window is closing or closed, so a double tap reloads once.
  void OnClickedRetry();

  /// Authored: the retry button.
  engine::Ref<engine::Button> m_buttonRetry;

  void Awake() override;
};

}  // namespace game
