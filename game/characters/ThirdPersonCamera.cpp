/*
 * Moves a camera rig toward its target with damped position and rotation. Awake caches the
 * transform and the authored smooth time, Start picks the player and records the look, and
 * UpdateManually advances the pose, carrying two velocities from step to step. m_targetIsPlayer
 * chooses the goal: the target plus the offset with the recorded look, or the target's own pose.
 */
#include "game/characters/ThirdPersonCamera.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/QuaternionUtil.h"

namespace game {

namespace {

constexpr float kThirdPersonCameraMaxSpeed = 1000.0f;

}  // namespace

PF_DEFINE_COMPONENT(ThirdPersonCamera) {
  type.Field("m_smoothTime", &ThirdPersonCamera::m_smoothTime);
  type.Field("m_resetSmoothTimeSpeed", &ThirdPersonCamera::m_resetSmoothTimeSpeed);
}

void ThirdPersonCamera::Awake() {
  m_transform = &GetTransform();
  // Kept because SetTarget overwrites m_smoothTime; UpdateManually eases back to this value.
  m_defaultSmoothTime = m_smoothTime;
  m_screenShake = GetComponent<helperkit::CameraScreenShake>();
}

void ThirdPersonCamera::Start() {
  SetTargetToPlayer();
  m_rotationTowardsPlayer = GetTransform().GetRotation();
}

void ThirdPersonCamera::SetTarget(engine::Transform* target, float smoothTime) {
  // The velocities are not reset, so the camera carries its present motion into the new follow.
  m_target = target;
  m_targetIsPlayer = false;
  m_smoothTime = smoothTime;
}

void ThirdPersonCamera::SetTargetToPlayer() {
  const LevelManager* level = LevelManager::Instance();
  engine::Transform* target =
      level != nullptr ? level->GetPlayerCameraTarget(GetTransform().GetPosition(), m_offset) : nullptr;
  // The smooth time is left alone here, so a value from SetTarget fades out during the follow
  // instead of jumping. Without a level the target becomes null.
  m_target = target;
  m_targetIsPlayer = target != nullptr;
}

void ThirdPersonCamera::UpdateManually(float dt) {
  engine::Transform* transform = m_transform.Get();
  if (transform == nullptr) {
    return;
  }
  // Retried on each step while there is no target, for example when no level existed yet at Start.
  if (m_target.Get() == nullptr) {
    SetTargetToPlayer();
  }
  if (const engine::Transform* target = m_target.Get()) {
    const engine::Vector3 goal = m_targetIsPlayer ? target->GetPosition() + m_offset : target->GetPosition();
    const engine::Quaternion look = m_targetIsPlayer ? m_rotationTowardsPlayer : target->GetRotation();
    const engine::Vector3 position = engine::Vector3::SmoothDamp(
        transform->GetPosition(), goal, m_positionVelocity, m_smoothTime, kThirdPersonCameraMaxSpeed, dt);
    const engine::Quaternion rotation = helperkit::QuaternionUtil::SmoothDamp(
        transform->GetRotation(), look, m_rotationVelocity, m_smoothTime, dt);
    transform->SetPositionAndRotation(position, rotation);
    if (m_targetIsPlayer) {
      // Covers a share of the remaining gap per step: from 1.0 toward 0.3 at speed 1 and dt 0.02,
      // the first step gives 0.986. Other targets keep their smooth time for as long as they are
      // followed.
      m_smoothTime = engine::Mathf::Lerp(m_smoothTime, m_defaultSmoothTime, m_resetSmoothTimeSpeed * dt);
    }
  }
  // Comes after the follow has written the pose, and runs even without a target.
  if (helperkit::CameraScreenShake* shake = m_screenShake.Get()) {
    shake->UpdateManually(dt);
  }
}

}  // namespace game
