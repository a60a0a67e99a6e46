#include "helper_kit/DestroyTimer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

PF_DEFINE_COMPONENT(DestroyTimer) {
  type.Field("m_duration", &DestroyTimer::m_duration);
  type.Field("m_autoStart", &DestroyTimer::m_autoStart);
}

void DestroyTimer::Start() {
  if (m_autoStart) {
    StartTimer();
  }
}

void DestroyTimer::StartTimer() {
  if (m_timer.State() == TimerState::Disabled || m_timer.Elapsed()) {
    m_timer.Start(m_duration, false);
  }
}

void DestroyTimer::SetTimer(float time) {
  m_timer.Start(time, false);
}

void DestroyTimer::Update() {
  m_timer.UpdateUnscaled();
  if (!m_timer.Elapsed()) {
    return;
  }
  m_timer.Stop();
  if (m_handle.IsPooled()) {
    // Back to the pool; a stale handle (the pool took every copy back meanwhile) only clears:
    // the copy is the pool's, never destroyed here.
    m_handle.Free();
  } else {
    engine::Destroy(&GetGameObject());
  }
}

}  // namespace helperkit
