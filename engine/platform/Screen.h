#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// The screen of the running engine, in pixels (origin bottom-left).
class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  static Rect SafeArea();
  static bool IsFullScreen();
};

}  // namespace engine
