#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// The screen the game draws to: the window's drawable size, or the virtual screen of a
/// headless run. Pixels, origin at the bottom-left.
struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  bool fullscreen = false;
  /// A switch the game asked for (Screen::SetFullScreen) that the window has not made yet.
  bool fullscreenRequested = false;
  /// The part of the screen not covered by notches or system bars; the whole screen on desktop.
  Rect safeArea = Rect(0.0f, 0.0f, 1280.0f, 720.0f);
};

}  // namespace engine
