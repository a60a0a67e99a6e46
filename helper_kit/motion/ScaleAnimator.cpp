/*
 * Drives an object's scale from one timer that serves both the pop-in and the pop-out. OnEnable
 * starts the pop-in and Step advances it; StartDisable starts the pop-out, or leaves a pending
 * flag that Step picks up once the timer has stopped.
 */
#include "helper_kit/motion/ScaleAnimator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace helperkit {

PF_DEFINE_COMPONENT(ScaleAnimator) {
  type.Field("m_scaleAnimDuration", &ScaleAnimator::m_scaleAnimDuration);
  type.Field("m_maxScale", &ScaleAnimator::m_maxScale);
  type.Field("m_scaleAnimationCurve", &ScaleAnimator::m_scaleAnimationCurve);
  type.Field("m_loop", &ScaleAnimator::m_loop);
  type.Field("m_useUnscaledTime", &ScaleAnimator::m_useUnscaledTime);
}

void ScaleAnimator::Awake() {
  m_originalScale = GetTransform().GetLocalScale();
}

void ScaleAnimator::OnEnable() {
  m_timer.Start(m_scaleAnimDuration, false);
  m_disabling = false;
  m_pendingDisable = false;
  // Applies the starting scale now instead of leaving the old one until the next Update.
  Step();
}

void ScaleAnimator::StartDisable() {
  if (m_timer.State() != TimerState::Disabled) {
    m_pendingDisable = true;
    return;
  }
  m_pendingDisable = false;
  m_disabling = true;
  m_timer.Start(m_scaleAnimDuration, false);
}

void ScaleAnimator::Update() {
  Step();
}

void ScaleAnimator::Step() {
  if (m_useUnscaledTime) {
    m_timer.UpdateUnscaled();
  } else {
    m_timer.Update();
  }
  if (m_timer.State() != TimerState::Disabled) {
    // Curve values outside 0 to 1 are cut off here. The pop-out takes one minus the value at the
    // same progress, so 0.8 becomes 0.2.
    float s = engine::Mathf::Clamp01(m_scaleAnimationCurve.Evaluate(m_timer.Progress()));
    if (m_disabling) {
      s = 1.0f - s;
    }
    GetTransform().SetLocalScale(m_originalScale * (m_maxScale * s));
    if (m_timer.Elapsed()) {
      if (m_loop && !m_disabling && !m_pendingDisable) {  // a pending pop-out ends the loop
        m_timer.Start(m_scaleAnimDuration, false);
      } else {
        m_timer.Stop();
        if (m_disabling) {
          m_disabling = false;
          GetGameObject().SetActive(false);
          // Leaves before the pending check below, which could otherwise start another pop-out on
          // the object just deactivated.
          return;
        }
      }
    }
  }
  if (m_timer.State() == TimerState::Disabled && m_pendingDisable) {
    StartDisable();
  }
}

}  // namespace helperkit
