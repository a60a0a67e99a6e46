#pragma once

#include "helper_kit/TimerState.h"

namespace helperkit {

/// A count-up stopwatch with a duration. It never ticks by itself: its owner calls exactly one
/// of the update operations once per frame (or per physics step), and that choice decides which
/// clock the timer follows (game time, unscaled time, physics steps, or the real-time clock).
/// Owners then ask whether it has elapsed or how far it has progressed (0 to 1).
///
/// A plain value owned by one component (usually a field); copying copies the count. The update
/// operations that read a clock need a running engine; Update(dt), UpdateCustom and
/// UpdateInternal do not. Main thread only.
class Timer {
 public:
  /// A stopped (Disabled) timer with all numbers 0.
  Timer() = default;

  /// Restarts from 0 in any state: Running, count 0, length `duration` seconds. With `realTime`
  /// the real-time clock is read now as the start of UpdateRealTime's measurement; without it
  /// the start reading is 0 (UpdateRealTime then measures real time since application start).
  void Start(float duration, bool realTime);
  /// Disabled; the count and duration keep their values.
  void Stop();
  /// Running or Elapsed become Paused; any other state is left as it is.
  void Pause();
  /// Paused becomes Running; any other state is left as it is.
  void Unpause();
  /// Lengthens the duration by `duration` seconds (negative shortens it) in any state; the state
  /// does not change, so an elapsed timer stays elapsed.
  void AddTime(float duration);

  /// Whether the state is Elapsed.
  bool Elapsed() const { return m_state == TimerState::Elapsed; }
  TimerState State() const { return m_state; }
  /// Length in seconds.
  float Duration() const { return m_duration; }
  /// Seconds counted since the last Start; may exceed the duration.
  float TimeSpent() const { return m_timer; }
  /// Seconds until the duration is reached, never below 0.
  float TimeLeft() const;
  /// 1 when Disabled or the duration is exactly 0; otherwise count / duration within [0, 1]
  /// (a paused timer keeps the progress it had, an elapsed one reports 1).
  float Progress() const;
  /// Whether Start recorded a real-time start reading.
  bool IsRealTime() const { return m_realTime; }

  /// Advances by this frame's game time (scaled by the time scale; 0 while the game is paused).
  void Update();
  /// Advances by `deltaTime` seconds.
  void Update(float deltaTime);
  /// Advances by `deltaTime` seconds.
  void UpdateCustom(float deltaTime);
  /// The advance step itself: only a Running timer counts; it becomes Elapsed once its count is
  /// strictly greater than its duration (the overshoot is kept).
  void UpdateInternal(float deltaTime);
  /// Advances by this frame's unscaled (real) delta time.
  void UpdateUnscaled();
  /// Advances by this frame's unscaled delta time, but by at most `maxDeltaTime` seconds.
  void UpdateUnscaledClamped(float maxDeltaTime);
  /// Advances by the physics step length in game time (call once per physics step).
  void FixedUpdate();
  /// Advances by the physics step length in real time.
  void FixedUpdateUnscaled();
  /// Not a step: a Running timer's count becomes the real-time clock now minus the start
  /// reading taken by Start, so time spent paused is counted too.
  void UpdateRealTime();

 private:
  TimerState m_state = TimerState::Disabled;
  float m_timer = 0.0f;
  float m_duration = 0.0f;
  bool m_realTime = false;
  float m_realTimeStarted = 0.0f;
};

}  // namespace helperkit
