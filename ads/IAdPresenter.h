#pragma once

#include <functional>
#include <string>

#include "ads/AdKind.h"

namespace ads {

/// What the player sees of a simulated advertisement: a full-screen window with a countdown and
/// a close button. The simulation keeps the clock; the presenter only shows. Main thread only.
class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;

  /// Opens the window for an advertisement of `kind`. `onClosedByPlayer` is to be called when
  /// the player presses its close button (or the window goes away by other means). Returns false
  /// when nothing can be shown (no UI), in which case the advertisement runs unseen.
  virtual bool Open(AdKind kind, const std::string& placement, std::function<void()> onClosedByPlayer) = 0;
  /// Shows the whole seconds left of the advertisement (rounded up).
  virtual void SetSecondsLeft(int seconds) = 0;
  /// Closes the window; no close callback follows.
  virtual void Close() = 0;
};

}  // namespace ads
