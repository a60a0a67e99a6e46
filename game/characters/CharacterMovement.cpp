/*
 * Drives a character's rigid body once per physics step from the input on the same object. Each
 * step advances the knock-back timer, applies the walking force, then updates heading, speed
 * limit, animation, footsteps and the fall check in that order. The heading goes to
 * CharacterTransform as a target and the speed to CharacterAnimator; both are optional. Start must
 * have run before the first step, because it records the return point and the first footstep
 * position.
 */
#include "game/characters/CharacterMovement.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterTransform.h"
#include "game/characters/ICharacterInput.h"
#include "helper_kit/BaseAudioManager2D.h"

namespace game {

PF_DEFINE_COMPONENT(CharacterMovement) {
  type.Field("m_speedFactor", &CharacterMovement::m_speedFactor);
  type.Field("m_acceleration", &CharacterMovement::m_acceleration);
  type.Field("m_drag", &CharacterMovement::m_drag);
  type.Field("m_extraGravity", &CharacterMovement::m_extraGravity);
  type.Field("m_maxSpeed", &CharacterMovement::m_maxSpeed);
  type.Field("m_animationSpeedFactor", &CharacterMovement::m_animationSpeedFactor);
  type.Field("m_footstepSoundId", &CharacterMovement::m_footstepSoundId);
  type.Field("m_footstepDistance", &CharacterMovement::m_footstepDistance);
  type.Field("m_charAnimator", &CharacterMovement::m_charAnimator);
}

void CharacterMovement::Awake() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
  m_charTransform = GetComponent<CharacterTransform>();
  m_input = GetComponent<ICharacterInput>();
  m_audio = helperkit::BaseAudioManager2D::InstanceBase();
}

void CharacterMovement::Start() {
  const engine::Vector3 position = GetTransform().GetPosition();
  m_startPos = position;
  m_lastPos2D = engine::Vector2(position.x, position.z);
}

void CharacterMovement::AddKnockBackForce(const engine::Vector3& force, float duration) {
  if (engine::Rigidbody* body = m_rigidbody.Get()) {
    body->AddForce(force, engine::ForceMode::Impulse);
  }
  // The timer starts even when there is no body to push, so IsKnockedBack answers the same either
  // way.
  m_timerKnockback.Start(duration, false);
}

bool CharacterMovement::IsKnockedBack() const {
  return m_timerKnockback.State() == helperkit::TimerState::Running;
}

void CharacterMovement::FixedUpdate() {
  // Advanced before the body check and before IsKnockedBack is read below, so a knock-back that
  // ends in this step already gives back turning and clamping.
  m_timerKnockback.FixedUpdate();
  engine::Rigidbody* body = m_rigidbody.Get();
  if (body == nullptr) {
    return;
  }
  const ICharacterInput* input = m_input.Get();
  const engine::Vector2 in = input != nullptr ? input->GetInputVector() : engine::Vector2();
  const engine::Vector3 velocity = body->GetVelocity();
  engine::Vector3 horizontal(velocity.x, 0.0f, velocity.z);
  const float push = m_acceleration * m_speedFactor;
  // The drag balances the push at a steady speed: with the defaults and full input, 50 * 1 - 5 *
  // 10 = 0, so walking settles at 10 m/s, which is also the default top speed. Acceleration mode
  // makes this independent of the body's mass.
  body->AddForce(
      engine::Vector3(push * in.x - m_drag * velocity.x, -m_extraGravity, push * in.y - m_drag * velocity.z),
      engine::ForceMode::Acceleration);

  const float topSpeed = m_maxSpeed * m_speedFactor;
  if (!IsKnockedBack()) {
    if (CharacterTransform* turn = m_charTransform.Get()) {
      // Below 0.1 m/s the direction of motion is too small to be a reliable heading, so the body's
      // present rotation becomes the target and the character stops turning.
      turn->SetTargetRotation(horizontal.SqrMagnitude() > m_epsilon * m_epsilon
                                  ? engine::Quaternion::LookRotation(horizontal)
                                  : body->GetRotation());
    }
    if (horizontal.SqrMagnitude() > topSpeed * topSpeed) {
      // Only the horizontal part is shortened; the vertical velocity is put back unchanged so that
      // falling is not slowed.
      horizontal = horizontal.Normalized() * topSpeed;
      body->SetVelocity(engine::Vector3(horizontal.x, velocity.y, horizontal.z));
    }
  }

  if (CharacterAnimator* animator = m_charAnimator.Get()) {
    const float factor = m_animationSpeedFactor * m_speedFactor;
    // The value grows with the square of the speed: at 5 m/s of 10 with factors of 1 it is 25 /
    // 100 = 0.25. A top speed of zero would divide by zero, so it gives 0. During a knock-back the
    // speed is not clamped and the value can exceed 1.
    animator->SetWalkSpeed(
        topSpeed > 0.0f ? factor * factor * horizontal.SqrMagnitude() / (topSpeed * topSpeed) : 0.0f);
  }

  const engine::Vector3 position = GetTransform().GetPosition();
  const engine::Vector2 position2D(position.x, position.z);
  if (!m_footstepSoundId.empty()) {
    m_distanceSum += (position2D - m_lastPos2D).Magnitude();
    if (m_distanceSum > m_footstepDistance) {
      // Subtracting instead of clearing carries the excess over: 1.05 m walked leaves 0.05 m
      // towards the next footstep.
      m_distanceSum -= m_footstepDistance;
      if (helperkit::BaseAudioManager2D* audio = m_audio.Get()) {
        audio->PlaySound(m_footstepSoundId);
      }
    }
  }
  m_lastPos2D = position2D;

  if (position.y < LevelManager::Data().m_killY) {
    body->SetPosition(m_startPos);
    body->SetVelocity(engine::Vector3());
    GetTransform().SetPosition(m_startPos);
    // Moves the footstep reference along with the character, otherwise the jump back to the start
    // would count as distance walked in the next step.
    m_lastPos2D = engine::Vector2(m_startPos.x, m_startPos.z);
  }
}

}  // namespace game
