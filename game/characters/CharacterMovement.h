#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace engine {
class Rigidbody;
}

namespace helperkit {
class BaseAudioManager2D;
}

namespace game {

class CharacterAnimator;
class CharacterTransform;
class ICharacterInput;

/// Walks a character's rigid body by its input (ICharacterInput on the same object) each physics
/// step: an acceleration along the input less a horizontal drag, extra gravity, the heading
/// turned along the horizontal motion (kept while slower than `m_epsilon`), the horizontal speed
/// clamped to the top speed, the walking speed handed to the animator, a footstep sound every
/// `m_footstepDistance` metres walked, and a return to the start when the body falls below the
/// tuning's kill height. While a knock-back runs (AddKnockBackForce) it neither turns nor clamps,
/// so a push carries the character faster than it walks. Game time; main thread only.
class CharacterMovement : public engine::Component {
  PF_COMPONENT(CharacterMovement, engine::Component)

 public:
  static constexpr float m_epsilon = 0.1f;

  /// Scales acceleration and top speed.
  float m_speedFactor = 1.0f;
  /// Acceleration per unit of input, m/s².
  float m_acceleration = 50.0f;
  /// Horizontal deceleration per m/s of horizontal speed, 1/s.
  float m_drag = 5.0f;
  /// Additional downward acceleration, m/s².
  float m_extraGravity = 0.0f;
  /// Top horizontal speed, m/s (times `m_speedFactor`).
  float m_maxSpeed = 10.0f;
  /// Scales the walking speed handed to the animator.
  float m_animationSpeedFactor = 1.0f;
  /// Footstep sound; empty for none.
  std::string m_footstepSoundId = "player_footstep";
  /// Metres walked per footstep.
  float m_footstepDistance = 1.0f;
  /// The animator link (optional).
  engine::Ref<CharacterAnimator> m_charAnimator;

  /// Adds `force` as an impulse and starts the knock-back for `duration` seconds of game time.
  void AddKnockBackForce(const engine::Vector3& force, float duration);
  /// Whether a knock-back runs now.
  bool IsKnockedBack() const;
  /// Metres walked since the last footstep.
  float GetDistanceSum() const { return m_distanceSum; }
  const engine::Vector3& GetStartPosition() const { return m_startPos; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<CharacterTransform> m_charTransform;
  engine::Ref<ICharacterInput> m_input;
  engine::Ref<helperkit::BaseAudioManager2D> m_audio;
  helperkit::Timer m_timerKnockback;
  float m_distanceSum = 0.0f;
  engine::Vector2 m_lastPos2D;
  engine::Vector3 m_startPos;
};

}  // namespace game
