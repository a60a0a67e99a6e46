#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace helperkit {
class CameraScreenShake;
}

namespace game {

/// A camera rig that follows the player's character at the offset it starts with, looking the way
/// it starts, or another object with that object's own pose, smoothly. Nothing moves it by itself:
/// its owner calls UpdateManually (ThirdPersonCameraUpdater does so every physics step). Main
/// thread only.
class ThirdPersonCamera : public engine::Component {
  PF_COMPONENT(ThirdPersonCamera, engine::Component)

 public:
  /// Seconds the follow takes, about.
  float m_smoothTime = 0.3f;
  /// How fast a smooth time set by SetTarget drifts back to the default, per second.
  float m_resetSmoothTimeSpeed = 1.0f;

  /// One step of `dt` seconds: see the class comment; the screen shake advances too.
  void UpdateManually(float dt);
  /// Follows `target` (its position and rotation) with `smoothTime`.
  void SetTarget(engine::Transform* target, float smoothTime);
  /// Follows the player's character again, at the offset it has now.
  void SetTargetToPlayer();
  engine::Transform* GetTarget() const { return m_target.Get(); }
  bool TargetIsPlayer() const { return m_targetIsPlayer; }
  const engine::Vector3& GetOffset() const { return m_offset; }

  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Transform> m_transform;
  engine::Ref<engine::Transform> m_target;
  bool m_targetIsPlayer = false;
  engine::Vector3 m_offset;
  engine::Quaternion m_rotationTowardsPlayer = engine::Quaternion::Identity();
  engine::Vector3 m_positionVelocity;
  engine::Quaternion m_rotationVelocity = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  float m_defaultSmoothTime = 0.3f;
  engine::Ref<helperkit::CameraScreenShake> m_screenShake;
};

}  // namespace game
