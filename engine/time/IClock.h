#pragma once

#include <cstdint>

namespace engine {

/// The one source every clock of the engine reads. Real time is monotonic seconds since the
/// application started; the wall clock is UTC in 100 ns ticks since 0001-01-01 (the binary date
/// form's ticks). Headless runs use a clock driven by the frame counter, tests a manual one.
class IClock {
 public:
  virtual ~IClock() = default;
  /// Seconds since start; never goes backwards.
  virtual double RealSeconds() = 0;
  /// Current UTC time in ticks.
  virtual int64_t UtcTicks() = 0;
  /// Called by the engine at the very start of each frame (before input).
  virtual void OnFrameStart() {}
};

}  // namespace engine
