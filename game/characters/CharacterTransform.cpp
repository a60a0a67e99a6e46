/*
 * Eases the character's rotation towards a target that others set, once per physics step. Start
 * takes the current rotation as the target, replacing one set earlier. The result goes to both the
 * rigid body, if there is one, and the transform.
 */
#include "game/characters/CharacterTransform.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/QuaternionUtil.h"

namespace game {

PF_DEFINE_COMPONENT(CharacterTransform) {
  type.Field("m_rotationSmoothTime", &CharacterTransform::m_rotationSmoothTime);
}

void CharacterTransform::Awake() {
  m_transform = &GetTransform();
}

void CharacterTransform::Start() {
  m_targetRotation = GetTransform().GetRotation();
  m_lastYaw = m_targetRotation.EulerAngles().y;
}

void CharacterTransform::FixedUpdate() {
  engine::Transform* transform = m_transform.Get();
  if (transform == nullptr) {
    return;
  }
  // The smoothing continues from m_rotationVelocity, which it updates on each call; clearing it
  // between steps would make the turn lose its momentum.
  const engine::Quaternion rotation =
      helperkit::QuaternionUtil::SmoothDamp(transform->GetRotation(), m_targetRotation, m_rotationVelocity,
                                            m_rotationSmoothTime, engine::Time::DeltaTime());
  // A body turns with its pose, so the physics step sees the new heading.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->SetRotation(rotation);
  }
  transform->SetRotation(rotation);
  m_lastYaw = rotation.EulerAngles().y;
}

}  // namespace game
