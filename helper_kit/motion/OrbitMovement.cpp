/*
 * Turns the object about the pivot's current position a little on each frame, so it keeps circling
 * a pivot that moves. The step is speed times frame time: 50 degrees per second over 0.02 seconds
 * gives 1 degree.
 */
#include "helper_kit/motion/OrbitMovement.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(OrbitMovement) {
  type.Field("m_pivot", &OrbitMovement::m_pivot);
  type.Field("m_rotationAxis", &OrbitMovement::m_rotationAxis);
  type.Field("m_speed", &OrbitMovement::m_speed);
  type.Field("m_unscaledTime", &OrbitMovement::m_unscaledTime);
}

void OrbitMovement::Update() {
  const engine::Transform* pivot = m_pivot.Get();
  if (pivot == nullptr) {
    return;
  }
  const float dt = m_unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  GetTransform().RotateAround(pivot->GetPosition(), m_rotationAxis, m_speed * dt);
}

}  // namespace helperkit
