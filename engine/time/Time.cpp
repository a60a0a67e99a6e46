/*
 * Answers the engine's time queries from two file-wide bindings, the frame state and the clock
 * source. Frame values come from the state, while real time and UTC are read from the clock at the
 * moment of the call. The two setters write to the same state that the getters read. Bind both
 * before calling a getter or setter; TryState is the query for code that may run without an
 * engine.
 */
#include "engine/time/Time.h"

#include "engine/core/BoundState.h"
#include "engine/time/IClock.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace {
BoundState<TimeState> g_timeState;
BoundState<IClock> g_timeClock;
}  // namespace

void Time::Bind(TimeState* state, IClock* clock) {
  g_timeState.Bind(state);
  g_timeClock.Bind(clock);
}

const TimeState& Time::State() {
  return g_timeState.Get();
}

const TimeState* Time::TryState() {
  return g_timeState.TryGet();
}

float Time::DeltaTime() {
  const TimeState& t = g_timeState.Get();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}

// Inside a physics step the frame's real delta would be the wrong length, so the step is converted
// to real seconds instead.
float Time::UnscaledDeltaTime() {
  const TimeState& t = g_timeState.Get();
  return t.inFixedStep ? FixedUnscaledDeltaTime() : t.unscaledDeltaTime;
}

float Time::GetTime() {
  return static_cast<float>(GetTimeAsDouble());
}

// Kept in double because a float loses sub-frame precision as the run grows; GetTime narrows only
// the result.
double Time::GetTimeAsDouble() {
  const TimeState& t = g_timeState.Get();
  return t.inFixedStep ? t.fixedTime : t.time;
}

float Time::UnscaledTime() {
  return static_cast<float>(g_timeState.Get().unscaledTime);
}

float Time::RealtimeSinceStartup() {
  return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble() {
  return g_timeClock.Get().RealSeconds();
}

float Time::FixedDeltaTime() {
  return g_timeState.Get().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
  // The test also rejects NaN, since comparing it gives false.
  if (seconds > 0.0f) {
    g_timeState.Get().fixedDeltaTime = seconds;
  }
}

float Time::FixedUnscaledDeltaTime() {
  const TimeState& t = g_timeState.Get();
  // At time scale 0.5 a 0.02 s step takes 0.04 real seconds. At scale 0 the step is returned
  // unscaled to avoid dividing by zero.
  return t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}

float Time::FixedTime() {
  return static_cast<float>(g_timeState.Get().fixedTime);
}

bool Time::InFixedTimeStep() {
  return g_timeState.Get().inFixedStep;
}

float Time::TimeScale() {
  return g_timeState.Get().timeScale;
}

void Time::SetTimeScale(float scale) {
  // NaN fails the comparison and so becomes 0 as well.
  g_timeState.Get().timeScale = scale > 0.0f ? scale : 0.0f;
}

float Time::MaximumDeltaTime() {
  return g_timeState.Get().maximumDeltaTime;
}

int Time::FrameCount() {
  return static_cast<int>(g_timeState.Get().frameCount);
}

int64_t Time::UtcNowTicks() {
  return g_timeClock.Get().UtcTicks();
}

}  // namespace engine
