#pragma once

namespace helperkit {

/// The device's back key (Escape on the desktop), taken by one handler per press: a window that
/// closes on it and the screen behind it that would open that window again on the same press
/// both ask here, and only the first one in the frame acts. Main thread only; needs a running
/// engine.
class BackKey {
 public:
  BackKey() = delete;
  /// True once per press: the key went down this frame and nobody took it yet.
  static bool TakePress();
  /// The key went down this frame and is still there to take.
  static bool IsPressWaiting();
};

}  // namespace helperkit
