#pragma once

#include <optional>

#include "engine/input/InputState.h"

namespace engine {

/// What happened to the application window this frame, as an input backend saw it.
struct AppEvents {
  std::optional<bool> focus;   // focus gained (true) or lost (false)
  std::optional<bool> paused;  // sent to the background (true) or back (false)
  bool quit = false;           // the user asked to close
  bool toggleFullscreen = false;
  int resizedWidth = 0;  // new size in pixels, 0 when unchanged
  int resizedHeight = 0;
};

/// Feeds input into the engine once per frame, before anything else runs.
class IInputBackend {
 public:
  virtual ~IInputBackend() = default;
  /// Applies this frame's events to `state` (already begun) and reports window events.
  /// `realSeconds` is the real time of this frame, `frame` its number (1 for the first).
  virtual void Poll(InputState& state, AppEvents& events, double realSeconds, int64_t frame) = 0;
  /// Whether the backend has nothing more to deliver (scripted input at its end).
  virtual bool Finished() const { return false; }
};

}  // namespace engine
