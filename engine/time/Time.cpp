/*
 * Serves static time queries from the current Engine: stored values come from its TimeState, live
 * ones from its clock. While inFixedStep is set, the delta and game time getters answer with the
 * physics step's values instead of the frame's.
 */
#include "engine/time/Time.h"

#include "engine/app/Engine.h"

namespace engine {

float Time::DeltaTime() {
  const TimeState& t = Engine::Get().Time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}

float Time::UnscaledDeltaTime() {
  const TimeState& t = Engine::Get().Time();
  return t.inFixedStep ? FixedUnscaledDeltaTime() : t.unscaledDeltaTime;
}

float Time::GetTime() {
  return static_cast<float>(GetTimeAsDouble());
}

double Time::GetTimeAsDouble() {
  const TimeState& t = Engine::Get().Time();
  return t.inFixedStep ? t.fixedTime : t.time;
}

// Unlike GetTime, this keeps the frame's value inside a physics step.
float Time::UnscaledTime() {
  return static_cast<float>(Engine::Get().Time().unscaledTime);
}

float Time::RealtimeSinceStartup() {
  return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble() {
  return Engine::Get().Clock().RealSeconds();
}

float Time::FixedDeltaTime() {
  return Engine::Get().Time().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
  // NaN fails this comparison too and leaves the step unchanged.
  if (seconds > 0.0f) {
    Engine::Get().Time().fixedDeltaTime = seconds;
  }
}

float Time::FixedUnscaledDeltaTime() {
  const TimeState& t = Engine::Get().Time();
  // At scale 0.5 a 0.02 s step lasts 0.04 real seconds; at scale 0 the plain step length avoids a
  // division by zero.
  return t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}

float Time::FixedTime() {
  return static_cast<float>(Engine::Get().Time().fixedTime);
}

bool Time::InFixedTimeStep() {
  return Engine::Get().Time().inFixedStep;
}

float Time::TimeScale() {
  return Engine::Get().Time().timeScale;
}

void Time::SetTimeScale(float scale) {
  // NaN also fails the comparison and becomes 0.
  Engine::Get().Time().timeScale = scale > 0.0f ? scale : 0.0f;
}

float Time::MaximumDeltaTime() {
  return Engine::Get().Time().maximumDeltaTime;
}

int Time::FrameCount() {
  return static_cast<int>(Engine::Get().Time().frameCount);
}

int64_t Time::UtcNowTicks() {
  return Engine::Get().Clock().UtcTicks();
}

}  // namespace engine
