#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/IVehicleInput.h"

namespace game {

class LevelManager;

/// The player's steering of a vehicle: full throttle and the sideways pointer drag until the
/// running level's push (then no input). On a desktop the A and D keys (or the left and right
/// arrows) steer too: a held key counts as a steady drag of kKeySteerPixelsPerStep pixels in
/// every physics step, so keys and finger steer through the same numbers. A tool may hold a
/// steady drag of its own (SetHeldDrag) that adds the same way. It also ends the drive: each
/// frame below the kill height, and when a collision begins with a collider tagged "Obstacle",
/// the level pushes the character out (LevelManager::PushCharacter does nothing after its first
/// success). Main thread only.
class PlayerVehicleInput : public IVehicleInput {
  PF_COMPONENT(PlayerVehicleInput, IVehicleInput)

 public:
  /// Pixels of drag per physics step that a held steering key stands for (200 pixels a second
  /// at the 0.02 s step), to the right for D and the right arrow, to the left for A and the left
  /// arrow; both sides held cancel out.
  static constexpr float kKeySteerPixelsPerStep = 4.0f;

  /// (steering, 1) while the running level is before the push, where steering is the x of the
  /// pointer drag since the previous call plus the held keys and the held drag, in pixels of
  /// drag in this physics step; (0, 0) after the push, and without a running level.
  engine::Vector2 GetInputVector() override;

  /// A steady drag of `pixelsPerStep` (positive to the right) added to every physics step's
  /// steering from now on, as a finger moving that far each step would; 0 lets go. For tools
  /// that drive without a pointer (the simulator). Not a number counts as 0.
  void SetHeldDrag(float pixelsPerStep);
  float GetHeldDrag() const { return m_heldDrag; }

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  std::optional<engine::Vector2> m_lastMousePos;
  float m_heldDrag = 0.0f;
  // The level this is part of, found at creation.
  engine::Ref<LevelManager> m_level;
};

}  // namespace game
