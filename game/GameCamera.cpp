/*
 * Moves the camera once per physics step from a stored offset between camera and target. Create()
 * has to run first; after that FixedUpdate() turns the offset by the mouse drag, finds the target
 * again if it was lost, adds a temporary lift when level geometry hides it, applies the locks and
 * smooths the result into the transform. m_offset holds the direction and m_offsetLength the
 * distance to restore, so code that picks a new distance has to set both.
 */
#include "game/GameCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/HelperFunctionsScene.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(GameCamera) {
  type.Field("m_smoothTime", &GameCamera::m_smoothTime);
  type.Field("m_rotationSpeed", &GameCamera::m_rotationSpeed);
  type.Field("m_lerpRotationDurationOnTargetChange", &GameCamera::m_lerpRotationDurationOnTargetChange);
  type.Field("m_keepTargetInSight", &GameCamera::m_keepTargetInSight);
  type.Field("m_lockedXSlack", &GameCamera::m_lockedXSlack);
}

void GameCamera::Awake() {
  m_level = LevelManager::Instance();
}

engine::Transform* GameCamera::FindPlayerTarget(engine::Vector3& offset) const {
  offset = engine::Vector3::Zero();
  const LevelManager* level = m_level.Get();
  return level != nullptr ? level->GetPlayerCameraTarget(GetTransform().GetPosition(), offset) : nullptr;
}

void GameCamera::Create() {
  if (m_isCreated) {
    return;
  }
  m_transform = &GetTransform();
  m_screenShake = GetComponent<helperkit::CameraScreenShake>();
  // The character may not exist yet. The target is then null and the length 0, which FixedUpdate()
  // uses as the sign to adopt the first distance it finds.
  m_target = FindPlayerTarget(m_offset);
  m_offsetLength = m_offset.Magnitude();
  m_targetIsPlayer = true;
  m_isCreated = true;
}

void GameCamera::SetTarget(engine::Transform* target) {
  m_target = target;
  m_offset =
      target != nullptr ? GetTransform().GetPosition() - target->GetPosition() : engine::Vector3::Zero();
  m_offsetLength = m_offset.Magnitude();
  m_targetIsPlayer = false;
  // The step from the old target to the new one would otherwise be read as a huge speed by the
  // look-ahead in FixedUpdate().
  m_sightLastTarget.reset();
}

void GameCamera::SetTargetToPlayer(bool recalcOffset) {
  engine::Vector3 offset;
  m_target = FindPlayerTarget(offset);
  m_sightLastTarget.reset();
  // Without recalculation the offset used for the previous target carries over, so the camera
  // glides to the same relative place beside the character.
  if (recalcOffset) {
    m_offset = offset;
    m_offsetLength = m_offset.Magnitude();
  }
  // Tested before the flag is set below, so a repeated call while already following the character
  // does not restart the blend.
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
  const LevelManager* level = m_level.Get();
  if (level != nullptr && level->IsControllingArrow()) {
    return true;
  }
  const helperkit::UIManager* ui = helperkit::FoundOnce(m_ui, &helperkit::UIManager::InstanceBase);
  return ui != nullptr && ui->GetPopupWindowCount() > 0;
}

bool GameCamera::IsOrbitInputIgnored() const {
  const LevelManager* level = m_level.Get();
  return (level != nullptr && level->IsDrivingVehicle()) ||
         m_timerLerpRotation.State() != helperkit::TimerState::Disabled;
}

namespace {

/// Degrees above the horizontal at which `offset` points.
float GameCameraElevation(engine::Vector3 offset) {
  // An offset of (3, 4, 0) has a flat length of 3 and so an elevation of about 53 degrees.
  const float flat = engine::Vector3(offset.x, 0.0f, offset.z).Magnitude();
  return std::atan2(offset.y, flat) * engine::Mathf::Rad2Deg;
}

}  // namespace

engine::Vector3 GameCamera::LiftOffset(engine::Vector3 offset, float degrees) {
  const float length = offset.Magnitude();
  const engine::Vector3 flat(offset.x, 0.0f, offset.z);
  const float flatLength = flat.Magnitude();
  const float elevation = GameCameraElevation(offset);
  // Straight above there is no heading left to keep.
  if (flatLength <= 1e-6f || degrees <= 0.0f || elevation >= kSightMaxElevation) {
    return offset;
  }
  const float lifted = std::min(elevation + degrees, kSightMaxElevation) * engine::Mathf::Deg2Rad;
  // Rebuilds the vector from its unit heading and the new angle. For example, (0, 0, -10) lifted
  // by 30 degrees becomes about (0, 5, -8.66), still 10 long.
  return (flat / flatLength * std::cos(lifted) + engine::Vector3::Up() * std::sin(lifted)) * length;
}

bool GameCamera::IsSightBlocked(engine::Vector3 from, engine::Vector3 to, engine::LayerMask course) {
  const engine::Vector3 line = to - from;
  const float length = line.Magnitude();
  if (length <= kSightTargetClearance) {
    return false;
  }
  const engine::Vector3 direction = line / length;
  std::array<engine::RaycastHit, 8> hits;
  // The ray starts past the clearance and is shortened by the same amount, so it ends at the
  // camera: for a 5 m line it starts at 0.4 m and runs 4.6 m.
  const int count = engine::Physics::RaycastNonAlloc(from + direction * kSightTargetClearance, direction,
                                                     hits, length - kSightTargetClearance, course,
                                                     engine::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < count; ++i) {
    // Bodies move (props, the vehicle, the character's own bones): only the course itself
    // counts, so a swinging prop does not make the camera jump.
    if (hits[static_cast<size_t>(i)].rigidbody.Get() == nullptr) {
      return true;
    }
  }
  return false;
}

float GameCamera::FindSightLift(engine::Vector3 targetPos, engine::Vector3 offset) {
  const float room = kSightMaxElevation - GameCameraElevation(offset);
  const engine::LayerMask course = engine::LayerMask::GetMask({"Default"});
  // An offset at 70 degrees has 15 degrees of room, so lifts of 0, 5 and 10 are tried and 15 is
  // returned if all are blocked. An offset already above the maximum has negative room, skips the
  // loop and gets 0.
  for (float lift = 0.0f; lift < room; lift += kSightLiftStep) {
    if (!IsSightBlocked(targetPos, targetPos + LiftOffset(offset, lift), course)) {
      return lift;
    }
  }
  return std::max(0.0f, room);
}

void GameCamera::Orbit(engine::Vector2 delta, float dt) {
  // With a step of 0.02 s, a drag of 100 pixels and a speed of 5, the yaw is 10 degrees.
  const engine::Vector3 yawed =
      engine::Quaternion::AngleAxis(dt * delta.x * m_rotationSpeed, engine::Vector3::Up()) * m_offset;
  const engine::Vector3 right = GetTransform().Right();
  const engine::Vector3 pitched =
      engine::Quaternion::AngleAxis(-(dt * delta.y * m_rotationSpeed), right) * yawed;
  const float limit =
      engine::Mathf::Clamp01(LevelManager::Data().m_cameraOffsetMaxHeightPercentage) * m_offsetLength;
  engine::Vector3 offset = (pitched.y < -limit || pitched.y > limit) ? yawed : pitched;
  // The yawed offset can itself lie outside the band, for instance after a target change, so it is
  // clamped too. Restoring the length then raises it again: with length 10 and limit 5, a height
  // of 8 becomes 6.4 in this step and moves closer to 5 in the following ones.
  offset.y = engine::Mathf::Clamp(offset.y, -limit, limit);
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
    // Forgetting the last position keeps mouse movement made during the block from counting as a
    // drag afterwards.
    m_lastMousePos.reset();
  } else {
    engine::Vector2 delta = helperkit::HelperFunctionsScene::GetMouseDelta(
        engine::Vector2(engine::Input::MousePosition()), engine::Input::GetMouseButton(0), m_lastMousePos);
    // Unlike a block, this still reads the mouse and calls Orbit() with no drag, so the height
    // limit keeps being applied.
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
      // This gives the direction from the new target; if an older distance is kept, the next
      // Orbit() call scales the offset to it.
      m_offset = offset;
      m_sightLastTarget.reset();
      // A camera created before the character existed has no distance to keep yet; it keeps
      // the distance it finds instead of collapsing onto the target.
      if (m_offsetLength <= 0.0f) {
        m_offsetLength = m_offset.Magnitude();
      }
    }
  }
  const engine::Transform* target = m_target.Get();
  if (target == nullptr) {
    return;
  }

  const engine::Vector3 targetPos = target->GetPosition();
  engine::Vector3 offset = m_offset;
  // A locked rotation does not look at the target, so lifting would only lose it.
  if (m_keepTargetInSight && !m_rotationLocked) {
    // Where the target is heading counts too, so the camera starts to rise as the character goes
    // over an edge rather than once it lies hidden below it.
    float wanted = FindSightLift(targetPos, m_offset);
    if (m_sightLastTarget.has_value() && dt > 0.0f) {
      // Dividing the last step's movement by dt gives the speed. At a step of 0.02 s the factor is
      // 15, so a target that moved 0.1 m is also tested 1.5 m ahead.
      const engine::Vector3 ahead = targetPos + (targetPos - *m_sightLastTarget) * (kSightLookAhead / dt);
      wanted = std::max(wanted, FindSightLift(ahead, m_offset));
    }
    m_sightLastTarget = targetPos;
    // Settling back starts from rest: the quick rise's speed would carry the camera on upwards.
    if (wanted < m_sightLift && m_sightLiftVelocity > 0.0f) {
      m_sightLiftVelocity = 0.0f;
    }
    m_sightLift = engine::Mathf::SmoothDamp(m_sightLift, wanted, m_sightLiftVelocity,
                                            wanted > m_sightLift ? kSightRaiseTime : kSightLowerTime,
                                            engine::Mathf::Infinity, dt);
    offset = LiftOffset(m_offset, m_sightLift);
  } else {
    // Cleared so that a later lift starts from the plain offset at rest.
    m_sightLift = 0.0f;
    m_sightLiftVelocity = 0.0f;
  }
  engine::Vector3 desired = targetPos + offset;
  if (m_xPositionLocked) {
    // Past the slack the camera goes along by as much as the target went beyond it, so it starts
    // to move without a jump.
    const float drift = desired.x - m_posXLocked;
    desired.x = m_posXLocked;
    if (m_lockedXSlack >= 0.0f && std::fabs(drift) > m_lockedXSlack) {
      // With x locked at 2, a slack of 1 and a desired x of 4.5, the drift is 2.5 and the excess
      // 1.5, so the camera aims for 3.5. The sign of the drift makes it work to either side.
      desired.x += std::copysign(std::fabs(drift) - m_lockedXSlack, drift);
    }
  }
  const engine::Vector3 position = engine::Vector3::SmoothDamp(transform->GetPosition(), desired, m_velocity,
                                                               m_smoothTime, kMaxFollowSpeed, dt);
  // The look direction starts from the smoothed position, so the target stays centred even while
  // the camera lags behind.
  const engine::Quaternion look = engine::Quaternion::LookRotation(targetPos - position);
  engine::Quaternion rotation = look;
  // A rotation lock outranks a running blend, whose timer still advances meanwhile.
  if (m_rotationLocked) {
    rotation = m_rotationLockedValue;
  } else if (m_timerLerpRotation.State() != helperkit::TimerState::Disabled) {
    // The end rotation is computed afresh each step, so the blend lands on a moving target without
    // a jump.
    rotation = engine::Quaternion::Slerp(m_lerpStartRotation, look, m_timerLerpRotation.Progress());
  }
  transform->SetPositionAndRotation(position, rotation);
  // Stopped after the rotation is written, so the last step of the blend is still applied.
  // Stopping also lets drags orbit the camera again.
  if (m_timerLerpRotation.Elapsed()) {
    m_timerLerpRotation.Stop();
  }
  // Runs last because the transform write above would overwrite a shake applied earlier in the
  // step.
  if (helperkit::CameraScreenShake* shake = m_screenShake.Get()) {
    shake->UpdateManually(dt);
  }
}

}  // namespace game
