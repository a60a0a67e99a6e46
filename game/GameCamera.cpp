/*
 * Moves and turns the camera once per physics step around an offset from its target. Drags rotate
 * that offset, the follow then damps the position towards target plus offset, and the rotation is
 * derived from the position just reached. Target switches replace the target and usually the
 * offset, while the locks override single parts of the result. Create must come first, since
 * FixedUpdate returns until it has run.
 */
#include "game/GameCamera.h"

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/HelperFunctions.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(GameCamera) {
  type.Field("m_smoothTime", &GameCamera::m_smoothTime);
  type.Field("m_rotationSpeed", &GameCamera::m_rotationSpeed);
  type.Field("m_lerpRotationDurationOnTargetChange", &GameCamera::m_lerpRotationDurationOnTargetChange);
}

engine::Transform* GameCamera::FindPlayerTarget(engine::Vector3& offset) const {
  offset = engine::Vector3::Zero();
  const LevelManager* level = LevelManager::Instance();
  return level != nullptr ? level->GetPlayerCameraTarget(GetTransform().GetPosition(), offset) : nullptr;
}

void GameCamera::Create() {
  if (m_isCreated) {
    return;
  }
  m_transform = &GetTransform();
  m_screenShake = GetComponent<helperkit::CameraScreenShake>();
  m_target = FindPlayerTarget(m_offset);
  m_offsetLength = m_offset.Magnitude();
  m_targetIsPlayer = true;
  m_isCreated = true;
}

void GameCamera::SetTarget(engine::Transform* target) {
  m_target = target;
  // A null target leaves offset and length at zero, which lets FixedUpdate adopt the distance of
  // the character it finds next.
  m_offset =
      target != nullptr ? GetTransform().GetPosition() - target->GetPosition() : engine::Vector3::Zero();
  m_offsetLength = m_offset.Magnitude();
  m_targetIsPlayer = false;
}

void GameCamera::SetTargetToPlayer(bool recalcOffset) {
  engine::Vector3 offset;
  m_target = FindPlayerTarget(offset);
  // Without recalculation the offset kept for the previous target goes on applying to the
  // character.
  if (recalcOffset) {
    m_offset = offset;
    m_offsetLength = m_offset.Magnitude();
  }
  // Only a real change of target starts the blend; calling this while already following the
  // character leaves the rotation alone.
  if (!m_targetIsPlayer) {
    m_timerLerpRotation.Start(m_lerpRotationDurationOnTargetChange, false);
    m_lerpStartRotation = GetTransform().GetRotation();
  }
  m_targetIsPlayer = true;
}

void GameCamera::LockXPosition() {
  m_posXLocked = GetTransform().GetPosition().x;
  m_xPositionLocked = true;
}

void GameCamera::UnlockXPosition() {
  m_xPositionLocked = false;
}

void GameCamera::LockRotation() {
  m_rotationLockedValue = GetTransform().GetRotation();
  m_rotationLocked = true;
}

void GameCamera::UnlockRotation() {
  m_rotationLocked = false;
}

bool GameCamera::IsOrbitBlocked() const {
  const LevelManager* level = LevelManager::Instance();
  if (level != nullptr && level->IsControllingArrow()) {
    return true;
  }
  const helperkit::UIManager* ui = helperkit::UIManager::InstanceBase();
  return ui != nullptr && ui->GetPopupWindowCount() > 0;
}

// Unlike a blocked orbit, ignored input still runs Orbit, but with a zero drag.
bool GameCamera::IsOrbitInputIgnored() const {
  const LevelManager* level = LevelManager::Instance();
  return (level != nullptr && level->IsDrivingVehicle()) ||
         m_timerLerpRotation.State() != helperkit::TimerState::Disabled;
}

void GameCamera::Orbit(engine::Vector2 delta, float dt) {
  // Yaw about world up leaves the height unchanged. With dt 0.02, a drag of 50 pixels and speed 5
  // the angle is 0.02 * 50 * 5 = 5 degrees.
  const engine::Vector3 yawed =
      engine::Quaternion::AngleAxis(dt * delta.x * m_rotationSpeed, engine::Vector3::Up()) * m_offset;
  const engine::Vector3 right = GetTransform().Right();
  const engine::Vector3 pitched =
      engine::Quaternion::AngleAxis(-(dt * delta.y * m_rotationSpeed), right) * yawed;
  // The band scales with the distance: a length of 10 and a percentage of 0.5 give a limit of 5. A
  // pitch reaching height 6 is then dropped, while the yaw of the same drag still counts.
  const float limit =
      engine::Mathf::Clamp01(LevelManager::Data().m_cameraOffsetMaxHeightPercentage) * m_offsetLength;
  engine::Vector3 offset = (pitched.y < -limit || pitched.y > limit) ? yawed : pitched;
  offset.y = engine::Mathf::Clamp(offset.y, -limit, limit);
  // Clamping the height changes the vector's length, so the stored distance is put back here;
  // otherwise the camera would drift closer over repeated steps.
  m_offset = offset.Normalized() * m_offsetLength;
}

void GameCamera::FixedUpdate() {
  if (!m_isCreated) {
    return;
  }
  engine::Transform* transform = m_transform.Get();
  if (transform == nullptr) {
    return;
  }
  const float dt = engine::Time::DeltaTime();
  m_timerLerpRotation.FixedUpdate();

  if (IsOrbitBlocked()) {
    // Forgetting the last position keeps pointer travel made while blocked from counting as one
    // large drag afterwards.
    m_lastMousePos.reset();
  } else {
    engine::Vector2 delta = helperkit::HelperFunctions::GetMouseDelta(
        engine::Vector2(engine::Input::MousePosition()), engine::Input::GetMouseButton(0), m_lastMousePos);
    if (IsOrbitInputIgnored()) {
      delta = engine::Vector2::Zero();
    }
    Orbit(delta, dt);
  }

  if (m_target.Get() == nullptr) {
    engine::Vector3 offset;
    engine::Transform* target = FindPlayerTarget(offset);
    if (target != nullptr) {
      m_target = target;
      m_offset = offset;
      // A camera created before the character existed has no distance to keep yet; it keeps
      // the distance it finds instead of collapsing onto the target.
      if (m_offsetLength <= 0.0f) {
        m_offsetLength = m_offset.Magnitude();
      }
    }
  }
  const engine::Transform* target = m_target.Get();
  // With no target the camera stays where it is, and the screen shake is not updated either.
  if (target == nullptr) {
    return;
  }

  const engine::Vector3 targetPos = target->GetPosition();
  engine::Vector3 desired = targetPos + m_offset;
  // The lock replaces the desired x, not the actual one, so leftover sideways motion is still
  // damped out.
  if (m_xPositionLocked) {
    desired.x = m_posXLocked;
  }
  const engine::Vector3 position = engine::Vector3::SmoothDamp(transform->GetPosition(), desired, m_velocity,
                                                               m_smoothTime, kMaxFollowSpeed, dt);
  // Aims from the new position, so the view matches where the camera will stand after this step.
  const engine::Quaternion look = engine::Quaternion::LookRotation(targetPos - position);
  engine::Quaternion rotation = look;
  // A rotation lock takes priority over a running blend. The blend starts from a fixed rotation
  // but aims at the current look direction, so it ends on the target even if that has moved.
  if (m_rotationLocked) {
    rotation = m_rotationLockedValue;
  } else if (m_timerLerpRotation.State() != helperkit::TimerState::Disabled) {
    rotation = engine::Quaternion::Slerp(m_lerpStartRotation, look, m_timerLerpRotation.Progress());
  }
  transform->SetPositionAndRotation(position, rotation);
  // Stopped only after the rotation is written, so the final blend value is applied before drags
  // are accepted again.
  if (m_timerLerpRotation.Elapsed()) {
    m_timerLerpRotation.Stop();
  }
  if (helperkit::CameraScreenShake* shake = m_screenShake.Get()) {
    shake->UpdateManually(dt);
  }
}

}  // namespace game
