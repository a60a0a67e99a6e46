#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/CameraScreenShakeParams.h"
#include "helper_kit/Timer.h"

namespace helperkit {

class CameraScreenShake;

/// The camera's move at the start and the finish of a level, stepped by its owner (one
/// UpdateManually a frame). At start the camera is put back by `m_targetPosOffset` from where the
/// level placed it and eases from there to that place, so an offset that points back along the
/// course (negative z) starts over the finish and flies to the spawn; the very first start of a
/// run jumps straight there. Winning the level eases it out by the offset after
/// `m_transitionDelay` with a shake. A tap during the start move skips it. When a timed move ends
/// a CameraTransitionDoneEvent is queued. Unscaled time throughout. Main thread only.
class CameraTransition : public engine::Component {
  PF_COMPONENT(CameraTransition, engine::Component)

 public:
  /// Seconds between the win and the move out.
  float m_transitionDelay = 1.0f;
  /// Smoothing time of the move, seconds.
  float m_smoothTime = 0.5f;
  /// Where the start move begins, as the offset subtracted from the camera's place (metres).
  engine::Vector3 m_targetPosOffset = engine::Vector3(0.0f, 0.0f, 30.0f);
  /// The shake when the move out begins.
  CameraScreenShakeParams m_screenShakeReachedFinish;

  void Start() override;

  /// The win: after the delay the camera eases out by the offset, with a shake.
  void OnLevelCompleted();
  /// One step with the unscaled frame time: the shake, the timers, the eased move.
  void UpdateManually();
  /// Ends the start move at once (the camera where the level placed it).
  void Skip();
  /// Whether the camera is still on its way to where the level placed it, as the start move
  /// takes it (within a centimetre).
  bool IsMovingToStart() const;

  const engine::Vector3& GameplayStartPos() const { return m_gameplayStartPos; }
  const engine::Vector3& AnimTargetPos() const { return m_animTargetPos; }
  bool IsLevelStartTransition() const { return m_isLevelStartTransition; }
  /// Whether the next start is the first of the run (tests of several runs in one process).
  static void SetInitialScene(bool initial) { s_initialScene = initial; }

 private:
  engine::Vector3 m_gameplayStartPos;
  engine::Vector3 m_animTargetPos;
  engine::Vector3 m_velocity;
  Timer m_delayTimer;
  Timer m_transitionTimer;
  bool m_isLevelStartTransition = true;
  engine::Ref<CameraScreenShake> m_screenShake;
  static bool s_initialScene;
};

}  // namespace helperkit
