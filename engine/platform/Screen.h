#pragma once

#include "engine/math/Rect.h"

namespace engine {

struct ScreenState;

/// The screen of the running engine, in pixels (origin bottom-left). Main thread only; an engine
/// must exist.
class Screen {
 public:
  /// The engine binds its screen here while it runs (null: unbinds); it must outlive the binding.
  static void Bind(ScreenState* state);
  /// The bound screen, or null when no engine runs.
  static const ScreenState* TryState();

  static int Width();
  static int Height();
  static float Dpi();
  static Rect SafeArea();
  static bool IsFullScreen();
  /// Asks for full screen (true) or a window; the window backend makes the switch when it next
  /// reads its events. A headless run only records it.
  static void SetFullScreen(bool fullscreen);
  /// The window backend: whether a switch waits (and clears it); `fullscreen` is the state asked.
  static bool TakeFullScreenRequest(bool& fullscreen);
};

}  // namespace engine
