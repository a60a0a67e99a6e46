#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

/// Turns a walking character smoothly: each physics step its rotation is smoothed towards the
/// target rotation (QuaternionUtil::SmoothDamp over `m_rotationSmoothTime`). The target starts as
/// the rotation the character has when it starts, so a character that never walks never turns.
/// Main thread only.
class CharacterTransform : public engine::Component {
  PF_COMPONENT(CharacterTransform, engine::Component)

 public:
  /// Seconds the turn takes, about.
  float m_rotationSmoothTime = 0.1f;

  const engine::Quaternion& GetTargetRotation() const { return m_targetRotation; }
  void SetTargetRotation(const engine::Quaternion& rotation) { m_targetRotation = rotation; }
  /// The yaw (degrees about y) after the last step.
  float GetLastYaw() const { return m_lastYaw; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Transform> m_transform;
  engine::Quaternion m_targetRotation = engine::Quaternion::Identity();
  engine::Quaternion m_rotationVelocity = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  float m_lastYaw = 0.0f;
};

}  // namespace game
