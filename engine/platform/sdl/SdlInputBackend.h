#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/input/IInputBackend.h"

namespace engine {

class SdlWindow;

/// Feeds SDL's events into the engine each frame: mouse (left button 0, right 1, middle 2; the
/// left button is the primary touch), wheel, keyboard, touch fingers, and window events (focus
/// gained or lost, minimised and restored as pause, resizes, close as quit). Escape is the back
/// key. F11 and Alt+Enter switch full screen. Positions are drawable pixels with the origin at
/// the bottom-left. With the offscreen driver the window keeps the focus.
class SdlInputBackend final : public IInputBackend {
 public:
  explicit SdlInputBackend(SdlWindow& window);

  void Poll(InputState& state, AppEvents& events, double realSeconds, int64_t frame) override;

 private:
  SdlWindow& m_window;
  std::unordered_map<int64_t, int> m_fingerIds;  // SDL finger -> our small finger id
  int m_nextFingerId = 1;
};

}  // namespace engine
