/*
 * Counts time up to a duration and tracks the result as a state. The update operations mostly
 * differ in the delta they hand to UpdateInternal, which adds it and detects the end;
 * UpdateRealTime instead recomputes the whole count from the clock. Only a Running timer advances.
 */
#include "helper_kit/Timer.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace helperkit {

void Timer::Start(float duration, bool realTime) {
  m_state = TimerState::Running;
  m_timer = 0.0f;
  m_duration = duration;
  m_realTime = realTime;
  m_realTimeStarted = realTime ? engine::Time::RealtimeSinceStartup() : 0.0f;
}

void Timer::Stop() {
  m_state = TimerState::Disabled;
}

void Timer::Pause() {
  if (m_state == TimerState::Running || m_state == TimerState::Elapsed) {
    m_state = TimerState::Paused;
  }
}

void Timer::Unpause() {
  // A timer paused after it elapsed also becomes Running, and its next step marks it Elapsed again
  // unless the duration was lengthened.
  if (m_state == TimerState::Paused) {
    m_state = TimerState::Running;
  }
}

void Timer::AddTime(float duration) {
  m_duration += duration;
}

float Timer::TimeLeft() const {
  return std::max(0.0f, m_duration - m_timer);
}

float Timer::Progress() const {
  // The zero test also keeps the division below from dividing by zero.
  if (m_state == TimerState::Disabled || m_duration == 0.0f) {
    return 1.0f;
  }
  return std::clamp(m_timer / m_duration, 0.0f, 1.0f);
}

void Timer::Update() {
  UpdateInternal(engine::Time::DeltaTime());
}

void Timer::Update(float deltaTime) {
  UpdateInternal(deltaTime);
}

void Timer::UpdateCustom(float deltaTime) {
  UpdateInternal(deltaTime);
}

void Timer::UpdateInternal(float deltaTime) {
  if (m_state != TimerState::Running) {
    return;
  }
  m_timer += deltaTime;
  // With duration 1 and steps of 0.5, the second step reaches 1 and stays Running; the third
  // elapses at 1.5.
  if (m_timer > m_duration) {
    m_state = TimerState::Elapsed;
  }
}

void Timer::UpdateUnscaled() {
  UpdateInternal(engine::Time::UnscaledDeltaTime());
}

void Timer::UpdateUnscaledClamped(float maxDeltaTime) {
  UpdateInternal(std::min(engine::Time::UnscaledDeltaTime(), maxDeltaTime));
}

void Timer::FixedUpdate() {
  UpdateInternal(engine::Time::FixedDeltaTime());
}

void Timer::FixedUpdateUnscaled() {
  UpdateInternal(engine::Time::FixedUnscaledDeltaTime());
}

void Timer::UpdateRealTime() {
  if (m_state != TimerState::Running) {
    return;
  }
  m_timer = engine::Time::RealtimeSinceStartup() - m_realTimeStarted;
  if (m_timer > m_duration) {
    m_state = TimerState::Elapsed;
  }
}

}  // namespace helperkit
