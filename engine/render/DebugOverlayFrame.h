#pragma once

#include <vector>

#include "engine/render/DebugOverlay.h"

namespace engine {

class InputState;

/// What the renderer hands a backend to draw the debug overlay with.
struct DebugOverlayFrame {
  int width = 1;
  int height = 1;
  /// Real seconds since the previous frame.
  float deltaTime = 0.0f;
  /// This frame's input (pointer in pixels, origin bottom-left).
  const InputState* input = nullptr;
  std::vector<DebugOverlay::Panel> panels;
};

}  // namespace engine
