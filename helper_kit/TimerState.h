#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// The state of a Timer.
enum class TimerState : int32_t {
  /// Never started, or stopped.
  Disabled = 0,
  /// Counting.
  Running = 1,
  /// Counted past its duration.
  Elapsed = 2,
  /// Counting suspended.
  Paused = 3,
};
PF_ENUM(TimerState, Disabled, Running, Elapsed, Paused)

}  // namespace helperkit
