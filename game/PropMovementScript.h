#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

/// A level prop mover: each frame (game time) the object slides straight towards
/// `targetPosition` at `speed` and, once within `TrahsHold` of it on every axis, jumps back to
/// where it started; likewise its Euler angles turn towards `targetRotation` (the triple taken
/// as a vector, turned by at most `speedRotation` radians per second, its length changed by at
/// most 1 a frame) and jump back to the start angles on arrival. The angles are kept as the
/// mover last set them rather than read back from the rotation, whose Euler decomposition
/// ([0, 360), another triple for the same rotation) would send the turn elsewhere.
/// Main thread only.
class PropMovementScript : public engine::Component {
  PF_COMPONENT(PropMovementScript, engine::Component)

 public:
  /// Arrival tolerance per axis; raised to kMinThreshold at start when smaller.
  float TrahsHold = 0.0f;
  /// Move towards `targetPosition`.
  bool isMoving = false;
  /// World position to move to.
  engine::Vector3 targetPosition;
  /// Units per second.
  float speed = 0.0f;
  /// Turn towards `targetRotation`.
  bool isRotating = false;
  /// Euler angles (degrees) to turn to.
  engine::Vector3 targetRotation;
  /// Radians per second by which the angle triple's direction turns.
  float speedRotation = 0.0f;
  /// World position and Euler angles when it started.
  engine::Vector3 startPosition;
  engine::Vector3 startRotation;

  /// The smallest arrival tolerance.
  static constexpr float kMinThreshold = 0.15f;

  /// The Euler angles the mover set last (the start angles before the first turn).
  engine::Vector3 CurrentEulerAngles() const { return m_eulerAngles; }

  void Start() override;
  void Update() override;

 private:
  bool IsWithinThreshold(const engine::Vector3& a, const engine::Vector3& b) const;

  engine::Vector3 m_eulerAngles;
};

}  // namespace game
