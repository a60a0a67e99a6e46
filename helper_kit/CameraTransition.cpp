/*
 * Eases the camera towards one shared target, which Start sets to the placed position and
 * OnLevelCompleted moves out by the offset. UpdateManually runs the shake, then the delay timer,
 * then the transition timer whose end queues the event, and last the damping.
 */
#include "helper_kit/CameraTransition.h"

#include <memory>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/CameraTransitionDoneEvent.h"

namespace helperkit {

// Static, so it outlives the component: the first Start clears it and later ones play the move.
bool CameraTransition::s_initialScene = true;

PF_DEFINE_COMPONENT(CameraTransition) {
  type.Field("m_transitionDelay", &CameraTransition::m_transitionDelay);
  type.Field("m_smoothTime", &CameraTransition::m_smoothTime);
  type.Field("m_targetPosOffset", &CameraTransition::m_targetPosOffset);
  type.Field("m_screenShakeReachedFinish", &CameraTransition::m_screenShakeReachedFinish);
  type.Field("m_isLevelStartTransition", &CameraTransition::m_isLevelStartTransition);
}

void CameraTransition::Start() {
  m_screenShake = GetComponent<CameraScreenShake>();
  engine::Transform& transform = GetTransform();
  // Read before the camera is displaced, since both moves are measured from it. Placed at z = -10
  // with an offset of 30, the camera begins at -40 and eases to -10; a win sends it to 20.
  m_gameplayStartPos = transform.GetPosition();
  transform.SetPosition(m_gameplayStartPos - m_targetPosOffset);
  m_animTargetPos = m_gameplayStartPos;
  if (s_initialScene) {
    s_initialScene = false;
    transform.SetPosition(m_animTargetPos);
    m_transitionTimer.Start(0.0f, false);
  }
}

void CameraTransition::OnLevelCompleted() {
  m_animTargetPos = m_gameplayStartPos + m_targetPosOffset;
  // Speed left over from the start move would otherwise feed into the move out.
  m_velocity = engine::Vector3::Zero();
  m_delayTimer.Start(m_transitionDelay, false);
  m_isLevelStartTransition = false;
  if (CameraScreenShake* shake = m_screenShake.Get()) {
    shake->StartShake(m_screenShakeReachedFinish);
  }
}

void CameraTransition::Skip() {
  if (!m_isLevelStartTransition) {
    return;
  }
  GetTransform().SetPosition(m_animTargetPos);
  m_velocity = engine::Vector3::Zero();
}

bool CameraTransition::IsMovingToStart() const {
  return m_isLevelStartTransition && (GetTransform().GetPosition() - m_animTargetPos).SqrMagnitude() > 1e-4f;
}

void CameraTransition::UpdateManually() {
  const float dt = engine::Time::UnscaledDeltaTime();
  CameraScreenShake* shake = m_screenShake.Get();
  if (shake != nullptr) {
    shake->UpdateManually(dt);
  }
  if (IsMovingToStart() && engine::Input::GetMouseButtonDown(0)) {
    Skip();
  }
  m_delayTimer.UpdateUnscaled();
  // The camera holds its place during the delay, apart from the shake, because the damping below
  // is not reached.
  if (m_delayTimer.State() == TimerState::Running) {
    return;
  }
  if (m_delayTimer.Elapsed()) {
    m_delayTimer.Stop();
    // The same value sets the damping time and the timer's length, so the event marks time passed,
    // not exact arrival.
    m_transitionTimer.Start(m_smoothTime, false);
  }
  m_transitionTimer.UpdateUnscaled();
  if (m_transitionTimer.Elapsed()) {
    m_transitionTimer.Stop();
    EventManager::QueueEvent(std::make_unique<CameraTransitionDoneEvent>(m_isLevelStartTransition));
  }
  // Damping waits for the shake so that the two do not pull at the position together; the timers
  // above have already advanced.
  if (shake != nullptr && shake->IsShaking()) {
    return;
  }
  engine::Transform& transform = GetTransform();
  transform.SetPosition(engine::Vector3::SmoothDamp(transform.GetPosition(), m_animTargetPos, m_velocity,
                                                    m_smoothTime, engine::Mathf::Infinity, dt));
}

}  // namespace helperkit
