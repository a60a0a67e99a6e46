#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "game/IVehicleInput.h"

namespace game {

/// The player's steering of a vehicle: full throttle and the sideways pointer drag until the
/// running level's push (then no input). It also ends the drive: each frame below the kill
/// height, and when a collision begins with a collider tagged "Obstacle", the level pushes the
/// character out (LevelManager::PushCharacter does nothing after its first success).
/// Main thread only.
class PlayerVehicleInput : public IVehicleInput {
  PF_COMPONENT(PlayerVehicleInput, IVehicleInput)

 public:
  /// (x of the pointer drag since the previous call, 1) while the running level is before the
  /// push; (0, 0) after it, and without a running level.
  engine::Vector2 GetInputVector() override;

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  std::optional<engine::Vector2> m_lastMousePos;
};

}  // namespace game
