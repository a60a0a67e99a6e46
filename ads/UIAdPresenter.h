#pragma once

#include <string>

#include "ads/IAdPresenter.h"
#include "ads/UIAdWindow.h"
#include "engine/core/Ref.h"

namespace ads {

/// Shows simulated advertisements as UI windows opened through the helper library's UI manager:
/// the templates "ui/ad_interstitial" and "ui/ad_rewarded" (UIAdWindow on their roots), on the
/// advertisement layer above every game layer, blocking the elements below. Without a UI
/// manager or a template nothing is shown. Successive windows show the house cards in turn.
/// Main thread only.
class UIAdPresenter final : public IAdPresenter {
 public:
  /// Above the game's layers (debug UI is 4) and not counted as a pop-up.
  static constexpr int kAdLayer = 5;
  static constexpr const char* kInterstitialTemplate = "ui/ad_interstitial";
  static constexpr const char* kRewardedTemplate = "ui/ad_rewarded";

  ~UIAdPresenter() override;

  bool Open(AdKind kind, const std::string& placement, std::function<void()> onClosedByPlayer) override;
  void SetSecondsLeft(int seconds) override;
  void Close() override;

  /// The window on the screen, or null.
  UIAdWindow* Window() const { return m_window.Get(); }

 private:
  engine::Ref<UIAdWindow> m_window;
  unsigned m_shown = 0;  // windows opened so far, which picks the next house card
};

}  // namespace ads
