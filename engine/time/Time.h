#pragma once

#include <cstdint>

namespace engine {

class IClock;
struct TimeState;

/// The frame clocks of the running engine. Game time is real time scaled by the time scale and
/// capped at `MaximumDeltaTime` per frame; unscaled time is real time per frame; real time since
/// start is read live from the clock source. Inside a physics step, DeltaTime and GetTime report
/// the step. Main thread only; an engine must exist.
class Time {
 public:
  /// The engine binds its frame clocks and clock source here while it runs (nulls: unbinds).
  /// Both must outlive the binding.
  static void Bind(TimeState* state, IClock* clock);
  /// The bound frame clocks (this frame's, outside the physics steps too); aborts with a message
  /// when no engine runs.
  static const TimeState& State();
  /// The same, or null when no engine runs.
  static const TimeState* TryState();

  /// Seconds of game time this frame (the step length inside FixedUpdate).
  static float DeltaTime();
  /// Seconds of real time since the previous frame; not scaled, not capped.
  static float UnscaledDeltaTime();
  /// Game time at the start of this frame (of this step inside FixedUpdate), seconds.
  static float GetTime();
  static double GetTimeAsDouble();
  /// Real time at the start of this frame, seconds.
  static float UnscaledTime();
  /// Real seconds since the application started, read from the clock now.
  static float RealtimeSinceStartup();
  static double RealtimeSinceStartupAsDouble();
  /// Length of a physics step in game seconds.
  static float FixedDeltaTime();
  /// Changes the physics step length; values <= 0 are ignored.
  static void SetFixedDeltaTime(float seconds);
  /// The physics step length in real seconds (the step divided by the time scale).
  static float FixedUnscaledDeltaTime();
  /// Game time of the current or last physics step.
  static float FixedTime();
  static bool InFixedTimeStep();
  /// Factor of game time to real time; 0 freezes game time and physics.
  static float TimeScale();
  /// Sets the time scale (negative values become 0).
  static void SetTimeScale(float scale);
  /// Cap on one frame's game delta, seconds (1/3 by default).
  static float MaximumDeltaTime();
  /// Frames begun since start (1 during the first frame).
  static int FrameCount();
  /// UTC now, in 100 ns ticks since 0001-01-01.
  static int64_t UtcNowTicks();
};

}  // namespace engine
