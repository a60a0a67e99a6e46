#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace helperkit {

/// Pops its object in when it is enabled: over `m_scaleAnimDuration` seconds the scale follows
/// `m_scaleAnimationCurve` (clamped to [0, 1]) times `m_maxScale` times the scale it had when it
/// was made, looping with `m_loop`. StartDisable plays the curve backwards and then deactivates
/// the object; asked during a pop-in it waits for the pop-in to finish first (a looping one finishes its
/// current pop). Game time unless
/// `m_useUnscaledTime`. Main thread only.
class ScaleAnimator : public engine::Component {
  PF_COMPONENT(ScaleAnimator, engine::Component)

 public:
  /// Seconds per pop.
  float m_scaleAnimDuration = 0.5f;
  float m_maxScale = 1.0f;
  /// Scale fraction over the pop's progress (0 to 1); straight from 0 to 1 unless authored.
  engine::AnimationCurve m_scaleAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool m_loop = false;
  bool m_useUnscaledTime = false;

  /// Pops out and deactivates the object (after a running pop-in).
  void StartDisable();
  /// Whether a pop-out runs.
  bool IsDisabling() const { return m_disabling; }
  bool IsPendingDisable() const { return m_pendingDisable; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Step();

  Timer m_timer;
  engine::Vector3 m_originalScale = engine::Vector3::One();
  bool m_disabling = false;
  bool m_pendingDisable = false;
};

}  // namespace helperkit
