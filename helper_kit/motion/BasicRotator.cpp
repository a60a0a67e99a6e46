/*
 * Rotates its object from either the frame or the physics callback; both test the same flag, so
 * just one of them turns it.
 */
#include "helper_kit/motion/BasicRotator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(BasicRotator) {
  type.Field("m_anglesPerSecond", &BasicRotator::m_anglesPerSecond);
  type.Field("m_speed", &BasicRotator::m_speed);
  type.Field("m_space", &BasicRotator::m_space);
  type.Field("m_useUnscaledTime", &BasicRotator::m_useUnscaledTime);
  type.Field("m_useFixedUpdate", &BasicRotator::m_useFixedUpdate);
}

void BasicRotator::Turn(float dt) {
  // Scaling by the elapsed time makes the rate independent of step length: 90 degrees per second
  // at speed 1 over 0.02 seconds turns 1.8 degrees.
  GetTransform().Rotate(m_anglesPerSecond * (m_speed * dt), m_space);
}

void BasicRotator::Update() {
  if (!m_useFixedUpdate) {
    Turn(m_useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
  }
}

void BasicRotator::FixedUpdate() {
  if (m_useFixedUpdate) {
    Turn(engine::Time::FixedDeltaTime());
  }
}

}  // namespace helperkit
