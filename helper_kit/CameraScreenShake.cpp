/*
 * Moves an object by random offsets for a set time and can then ease it back. StartShake resets
 * the counters, and each UpdateManually either shakes or returns, depending on IsShaking.
 */
#include "helper_kit/CameraScreenShake.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(CameraScreenShake) {
  type.Field("m_allowCurrentShakeOverwrite", &CameraScreenShake::m_allowCurrentShakeOverwrite);
  type.Field("m_lerpPositionBack", &CameraScreenShake::m_lerpPositionBack);
}

void CameraScreenShake::Awake() {
  m_transform = &GetTransform();
  m_localPosDefault = GetTransform().GetLocalPosition();
}

void CameraScreenShake::StartShake(const CameraScreenShakeParams& param) {
  if (param.duration <= 0.0f || (IsShaking() && !m_allowCurrentShakeOverwrite)) {
    return;
  }
  m_params = param;
  m_counter = 0;
  m_timeSpent = 0.0f;
  // A zero-length timer has elapsed by the next step, so the first offset does not wait for
  // `shakeDeltaTime`.
  m_deltaTimer.Start(0.0f, false);
}

void CameraScreenShake::UpdateManually() {
  UpdateManually(engine::Time::UnscaledDeltaTime());
}

void CameraScreenShake::UpdateManually(float dt) {
  engine::Transform* transform = m_transform.Get();
  if (transform == nullptr) {
    return;
  }
  if (IsShaking()) {
    m_deltaTimer.UpdateUnscaled();
    if (m_deltaTimer.Elapsed()) {
      ++m_counter;
      engine::Random& random = engine::Random::Global();
      // The counter was raised just before, so the divisor is at least 1: an amount of 0.25 gives
      // 0.25, then 0.125.
      const float scale = m_params.amount / static_cast<float>(m_counter);
      const float x = random.Range(-1.0f, 1.0f) * scale;
      const float y = random.Range(-1.0f, 1.0f) * scale;
      m_offset = engine::Vector2(x, y);
      m_deltaTimer.Start(m_params.shakeDeltaTime, false);
    }
    // At speed 30 a step of 0.02 s adds 0.6 of the offset; the cap limits longer steps to the
    // whole offset.
    const float step = engine::Mathf::Min(1.0f, m_params.lerpSpeedDuringShake * dt);
    transform->SetPosition(transform->GetPosition() +
                           engine::Vector3(m_offset.x * step, m_offset.y * step, 0.0f));
    m_timeSpent += dt;
  } else if (m_lerpPositionBack) {
    const float step = engine::Mathf::Min(1.0f, m_params.lerpSpeedBack * dt);
    const engine::Vector3 local = transform->GetLocalPosition();
    // Capped at 1, the step covers at most the remaining distance and cannot overshoot.
    transform->SetLocalPosition(local + (m_localPosDefault - local) * step);
  }
}

}  // namespace helperkit
