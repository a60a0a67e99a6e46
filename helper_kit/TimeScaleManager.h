#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "helper_kit/SlowMotionRequest.h"
#include "helper_kit/Timer.h"

namespace helperkit {

/// The one owner of the engine's time scale. Each frame it sets the time scale from a
/// reference-counted pause (windows hold one while they are open), the application's focus and
/// an optional slow-motion request that plays an authored time-scale curve; it keeps the physics
/// step proportional to the time scale and raises OnPause / OnUnpause. A time scale set by other
/// code lasts until the manager's next frame unless the game is paused or out of focus.
///
/// Its state is static and shared by the whole application; the component exists once and
/// carries the authored slow-motion settings. A second one destroys its object at creation. The
/// static state starts afresh whenever a manager is created while no other one is alive, so a
/// new engine (or scene) never inherits an old pause. The static operations need a running
/// engine. Main thread only.
class TimeScaleManager : public engine::Component {
  PF_COMPONENT(TimeScaleManager, engine::Component)

 public:
  /// The live manager, or null.
  static TimeScaleManager* Instance() { return s_instance.Get(); }

  /// Raised when the time scale becomes 0 at the end of a frame / leaves 0. Subscribers pass
  /// themselves as owner so they are never called once destroyed.
  static engine::Signal<> OnPause;
  static engine::Signal<> OnUnpause;

  /// Takes one pause: the first freezes the game at once (time scale 0).
  static void Pause();
  /// Gives one pause back; the last one resumes the game at time scale 1. Without a held pause
  /// it does nothing.
  static void Unpause();
  /// The time scale is exactly 0 now (a held pause, lost focus, or anyone else's doing).
  static bool IsPaused();
  /// Number of pauses held.
  static int PauseCount() { return m_refCount; }

  /// Sets the standing request: Enable (on) plays curve `curveIndex` (holding at its lowest
  /// point until released), Disable (off) releases a held slow motion. Lasts until the next call.
  static void SetSlowMotionEnabled(bool on, int curveIndex);
  /// The standing request is Enable.
  static bool IsSlowMotionEnabled();
  /// Starts slow motion with curve `curveIndex` unless one runs or is held (or no manager
  /// exists): the time scale takes the curve's first value at once. With `wait` it holds at the
  /// curve's lowest value once the curve turns upwards, until StopSlowMotion.
  static void StartSlowMotion(bool wait, int curveIndex);
  /// Releases a held slow motion: the curve plays on to its end. Otherwise nothing.
  static void StopSlowMotion();
  /// The slow-motion timer (progress of the running slow motion in real time).
  static const Timer& SlowMotionTimer() { return m_slowMotionTimer; }

  /// The current curve's value at the slow motion's progress; before the threshold never above
  /// the current time scale. A curve index outside the authored list reads as a flat 1.
  float GetNextSlowMotionTimeScale() const;
  /// The current curve's smallest key value, never above 1.
  float GetLowestCurveValue() const;
  /// Holds the slow motion at the curve's lowest value.
  void PauseSlowMotion();

  /// Authored: time scale over the slow motion's progress (0 to 1), one curve per kind.
  std::vector<engine::AnimationCurve> m_slowMotionTimeScaleCurves;
  /// Authored: real seconds one slow motion takes.
  float m_slowMotionDuration = 1.0f;
  /// Authored: progress (0 to 1) before which the time scale may only go down.
  float m_slowMotionSmallerTimeScaleTreshold = 0.5f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void ResetStaticState();
  const engine::AnimationCurve* CurrentCurve() const;

  static engine::Ref<TimeScaleManager> s_instance;
  static int m_refCount;
  static bool m_gamePaused;
  static Timer m_slowMotionTimer;
  static float m_fixedDeltaTimeDefault;
  static bool m_wait;
  static float m_prevTimeScale;
  static int m_curveIndex;
  static SlowMotionRequest m_requestedSlowMo;
  static int m_requestedCurveIndex;
  static float m_lastFrameTimeScale;
};

}  // namespace helperkit
