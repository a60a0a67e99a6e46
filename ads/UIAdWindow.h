#pragma once

#include <functional>
#include <string>

#include "ads/AdKind.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/UIWindow.h"

namespace ads {

/// The full-screen window of a simulated advertisement: a title, the placement, a countdown and
/// a close button. Pressing close (or the window going away by other means) reports once to the
/// simulation and removes the window through the UI manager. Main thread only.
class UIAdWindow : public helperkit::UIWindow {
  PF_COMPONENT(UIAdWindow, helperkit::UIWindow)

 public:
  /// Shows an advertisement of `kind` for `placement`; `onClosedByPlayer` is called at most once.
  void Show(AdKind kind, const std::string& placement, std::function<void()> onClosedByPlayer);
  /// "Closes in 3" for an interstitial, "Reward in 3" for a rewarded advertisement; an empty
  /// text at 0.
  void SetSecondsLeft(int seconds);
  /// Closes the window without reporting (the simulation ended the advertisement itself).
  void CloseQuietly();
  /// The close button's action.
  void OnClickedClose();

  AdKind GetKind() const { return m_kind; }

  /// Authored: the title.
  engine::Ref<engine::Text> m_titleText;
  /// Authored: shows the placement.
  engine::Ref<engine::Text> m_placementText;
  /// Authored: the countdown.
  engine::Ref<engine::Text> m_countdownText;
  /// Authored: closes the advertisement.
  engine::Ref<engine::Button> m_closeButton;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Report();

  AdKind m_kind = AdKind::Interstitial;
  std::function<void()> m_onClosedByPlayer;
};

}  // namespace ads
