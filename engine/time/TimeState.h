#pragma once

#include <cstdint>

namespace engine {

/// The engine's frame clocks, advanced once per frame by the engine (read them through Time).
struct TimeState {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;

  float deltaTime = 0.0f;          // this frame, game time (scaled, capped)
  float unscaledDeltaTime = 0.0f;  // this frame, real time
  double time = 0.0;               // game time at the start of this frame
  double unscaledTime = 0.0;       // real time at the start of this frame
  double fixedTime = 0.0;          // game time of the current or last physics step
  double fixedAccumulator = 0.0;   // game time not yet consumed by physics steps
  double lastRealSeconds = 0.0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
