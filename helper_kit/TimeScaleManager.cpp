/*
 * Works out the engine's time scale once a frame from held pauses, application focus and slow
 * motion. In Update a pause or lost focus wins; otherwise the standing request is applied first
 * and the slow-motion timer's state second. The physics step and the pause signals are then
 * derived from the resulting time scale. The slow-motion timer counts unscaled time, because
 * scaled time would make it slow itself down.
 */
#include "helper_kit/TimeScaleManager.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(TimeScaleManager) {
  type.Field("m_slowMotionTimeScaleCurves", &TimeScaleManager::m_slowMotionTimeScaleCurves);
  type.Field("m_slowMotionDuration", &TimeScaleManager::m_slowMotionDuration);
  type.Field("m_slowMotionSmallerTimeScaleTreshold", &TimeScaleManager::m_slowMotionSmallerTimeScaleTreshold);
}

engine::Signal<> TimeScaleManager::OnPause;
engine::Signal<> TimeScaleManager::OnUnpause;
engine::Ref<TimeScaleManager> TimeScaleManager::s_instance;
int TimeScaleManager::m_refCount = 0;
bool TimeScaleManager::m_gamePaused = false;
Timer TimeScaleManager::m_slowMotionTimer;
float TimeScaleManager::m_fixedDeltaTimeDefault = 0.02f;
bool TimeScaleManager::m_wait = false;
float TimeScaleManager::m_prevTimeScale = 0.0f;
int TimeScaleManager::m_curveIndex = 0;
SlowMotionRequest TimeScaleManager::m_requestedSlowMo = SlowMotionRequest::None;
int TimeScaleManager::m_requestedCurveIndex = 0;
float TimeScaleManager::m_lastFrameTimeScale = 1.0f;

// Signal subscribers, the instance and the default physics step are left alone; Awake sets the
// last two itself.
void TimeScaleManager::ResetStaticState() {
  m_refCount = 0;
  m_gamePaused = false;
  m_slowMotionTimer = Timer();
  m_wait = false;
  m_prevTimeScale = 0.0f;
  m_curveIndex = 0;
  m_requestedSlowMo = SlowMotionRequest::None;
  m_requestedCurveIndex = 0;
  m_lastFrameTimeScale = 1.0f;
}

void TimeScaleManager::Awake() {
  // A duplicate leaves before the reset below, so the pauses and slow motion of the live manager
  // are not lost.
  if (s_instance.Get() != nullptr && s_instance.Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  // No manager is alive: whatever an earlier one (of an earlier engine or scene) left behind
  // must not freeze or slow this one.
  ResetStaticState();
  s_instance = this;
  // Read before this manager's first Update overwrites the engine's value; later steps are scaled
  // from this base.
  m_fixedDeltaTimeDefault = engine::Time::FixedDeltaTime();
}

void TimeScaleManager::OnDestroy() {
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
}

void TimeScaleManager::Pause() {
  if (!m_gamePaused) {
    engine::Time::SetTimeScale(0.0f);
    m_gamePaused = true;
  }
  m_refCount += 1;
}

void TimeScaleManager::Unpause() {
  if (!m_gamePaused) {
    return;
  }
  // Pauses nest: after Pause, Pause, Unpause the count is 1 and the game stays frozen until one
  // more Unpause.
  m_refCount -= 1;
  if (m_refCount <= 0) {
    m_refCount = 0;
    engine::Time::SetTimeScale(1.0f);
    m_gamePaused = false;
  }
}

bool TimeScaleManager::IsPaused() {
  return engine::Time::TimeScale() == 0.0f;
}

// Only records the request; the next Update that is neither paused nor out of focus acts on it.
void TimeScaleManager::SetSlowMotionEnabled(bool on, int curveIndex) {
  m_requestedSlowMo = on ? SlowMotionRequest::Enable : SlowMotionRequest::Disable;
  m_requestedCurveIndex = curveIndex;
}

bool TimeScaleManager::IsSlowMotionEnabled() {
  return m_requestedSlowMo == SlowMotionRequest::Enable;
}

void TimeScaleManager::StartSlowMotion(bool wait, int curveIndex) {
  TimeScaleManager* self = Instance();
  // A standing Enable request calls this every unpaused frame, so the state test is what keeps the
  // curve from restarting each time.
  if (self == nullptr || m_slowMotionTimer.State() != TimerState::Disabled) {
    return;
  }
  // The timer must start before a value is read: a Disabled timer reports progress 1, which would
  // give the curve's end instead of its beginning.
  m_slowMotionTimer.Start(self->m_slowMotionDuration, false);
  m_wait = wait;
  // The new curve is stored before the first value is read, so the slow motion starts on its
  // own curve rather than on the previous one's.
  m_curveIndex = curveIndex;
  if (self->CurrentCurve() == nullptr) {
    engine::Log::Warning("slow-motion curve missing");
  }
  engine::Time::SetTimeScale(self->GetNextSlowMotionTimeScale());
  m_prevTimeScale = engine::Time::TimeScale();
}

void TimeScaleManager::StopSlowMotion() {
  m_slowMotionTimer.Unpause();
}

const engine::AnimationCurve* TimeScaleManager::CurrentCurve() const {
  if (m_curveIndex < 0 || m_curveIndex >= static_cast<int>(m_slowMotionTimeScaleCurves.size())) {
    return nullptr;
  }
  return &m_slowMotionTimeScaleCurves[static_cast<size_t>(m_curveIndex)];
}

float TimeScaleManager::GetNextSlowMotionTimeScale() const {
  const float progress = m_slowMotionTimer.Progress();
  const engine::AnimationCurve* curve = CurrentCurve();
  const float value = curve != nullptr ? curve->Evaluate(progress) : 1.0f;
  // With a threshold of 0.5 and a current time scale of 0.6, a curve value of 0.8 gives 0.6 at
  // progress 0.2 but 0.8 at progress 0.7.
  if (progress < m_slowMotionSmallerTimeScaleTreshold) {
    return std::min(value, engine::Time::TimeScale());
  }
  return value;
}

float TimeScaleManager::GetLowestCurveValue() const {
  float lowest = 1.0f;
  if (const engine::AnimationCurve* curve = CurrentCurve()) {
    for (const engine::Keyframe& key : curve->Keys()) {
      lowest = std::min(lowest, key.value);
    }
  }
  return lowest;
}

void TimeScaleManager::PauseSlowMotion() {
  m_slowMotionTimer.Pause();
  // Without this, the rising curve would be held again as soon as StopSlowMotion let the timer run
  // on.
  m_wait = false;
  engine::Time::SetTimeScale(GetLowestCurveValue());
}

void TimeScaleManager::Update() {
  if (m_gamePaused || !engine::Engine::Get().IsFocused()) {
    engine::Time::SetTimeScale(0.0f);
    // The slow motion is dropped rather than suspended, so a later one plays its curve from the
    // beginning.
    m_slowMotionTimer.Stop();
  } else {
    switch (m_requestedSlowMo) {
      case SlowMotionRequest::Disable:
        StopSlowMotion();
        break;
      case SlowMotionRequest::Enable:
        StartSlowMotion(true, m_requestedCurveIndex);
        break;
      case SlowMotionRequest::None:
        engine::Time::SetTimeScale(1.0f);
        break;
    }
    // Read after the request was handled, so a hold released above already continues along its
    // curve in this frame.
    switch (m_slowMotionTimer.State()) {
      case TimerState::Elapsed:
        if (m_wait) {
          PauseSlowMotion();
        } else {
          engine::Time::SetTimeScale(1.0f);
          m_slowMotionTimer.Stop();
        }
        break;
      case TimerState::Running: {
        const float next = GetNextSlowMotionTimeScale();
        // For successive values 0.6, 0.3 and 0.4 the third exceeds the previous one, so the hold
        // begins and the time scale becomes the lowest key value.
        if (m_wait && next > m_prevTimeScale) {
          // The curve has started to rise: hold at its lowest point until released.
          PauseSlowMotion();
        } else {
          engine::Time::SetTimeScale(next);
          m_prevTimeScale = engine::Time::TimeScale();
        }
        break;
      }
      case TimerState::Disabled:
        if (m_requestedSlowMo != SlowMotionRequest::Enable) {
          engine::Time::SetTimeScale(1.0f);
        }
        break;
      case TimerState::Paused:
        break;
    }
    // Advanced after the time scale is set, so reaching the end is acted on in the following
    // Update.
    m_slowMotionTimer.UpdateUnscaled();
  }

  const float timeScale = engine::Time::TimeScale();
  // Physics keeps the same number of steps per real second in slow motion.
  engine::Time::SetFixedDeltaTime(timeScale > 0.0f ? timeScale * m_fixedDeltaTimeDefault
                                                   : m_fixedDeltaTimeDefault);
  // Only the values at the end of successive updates are compared, so a Pause and Unpause between
  // two updates raise neither signal.
  if (timeScale == 0.0f && m_lastFrameTimeScale != 0.0f) {
    OnPause.Invoke();
  } else if (timeScale != 0.0f && m_lastFrameTimeScale == 0.0f) {
    OnUnpause.Invoke();
  }
  m_lastFrameTimeScale = timeScale;
}

}  // namespace helperkit
