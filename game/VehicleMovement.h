#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class IVehicleInput;
class LevelManager;

/// Moves a vehicle's rigid body from the input on its object and leans its meshes into turns.
/// Each physics step once the running level has started (nothing while it waits to start, or
/// without a running level) it adds, as an acceleration independent of mass: along world x
/// steering x `m_accelerationHorizontal` - vx x `m_drag`, along world z throttle x
/// `m_accelerationForward` - vz x `m_drag`, and -`m_extraGravity` along y (the vertical speed is
/// not damped), so with full throttle and no steering it approaches `m_accelerationForward` /
/// `m_drag` along z. Each mesh then turns about its local z axis between +max and -max lean by
/// GetLeaningPercentage(). Main thread only.
class VehicleMovement : public engine::Component {
  PF_COMPONENT(VehicleMovement, engine::Component)

 public:
  /// Acceleration along world z per unit of throttle, units/s².
  float m_accelerationForward = 20.0f;
  /// Acceleration along world x per unit of steering (per pixel of drag in one step).
  float m_accelerationHorizontal = 100.0f;
  /// Horizontal deceleration per unit of horizontal speed, 1/s.
  float m_drag = 5.0f;
  /// Additional downward acceleration, units/s².
  float m_extraGravity = 0.0f;
  /// How strongly the meshes lean for an angle between heading and motion.
  float m_leaningScale = 5.0f;
  /// Meshes that lean (about their local z axis).
  std::vector<engine::Ref<engine::Transform>> m_meshes;
  /// Largest lean per mesh, degrees, in the order of `m_meshes` (a mesh without one stays
  /// upright).
  std::vector<float> m_maxLeaningAngles;

  /// The body's velocity (zero without a body).
  engine::Vector3 Velocity() const;
  /// Length of the velocity's horizontal (x, z) part.
  float CurrentSpeedXZ() const;
  /// Adds `force` to the body as an impulse.
  void AddKnockBackForce(const engine::Vector3& force);
  /// 0.5 (upright) when the horizontal speed is below 0.1; otherwise the signed angle a
  /// (degrees, counter-clockwise positive with x first and z second) from the heading to the
  /// horizontal motion gives (clamp(a / 180 x `m_leaningScale`, -1, 1) + 1) / 2.
  float GetLeaningPercentage() const;

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<IVehicleInput> m_input;
  // The level this is part of, found at creation.
  engine::Ref<LevelManager> m_level;
};

}  // namespace game
