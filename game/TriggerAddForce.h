#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

/// A force zone: pushes what passes through it along the zone's forward axis with
/// `m_forceScale`. A collider on the layer "Vehicle" pushes its own body; a collider on the
/// layer "PlayerRagdoll" pushes its bone, or with `m_applyToAllBones` every body of the
/// character, and with `m_onlyApplyOnTorso` only when the collider is the torso's. Colliders on
/// other layers are ignored. Forces go through the rigid bodies (applied at the next physics
/// step). Main thread only.
class TriggerAddForce : public engine::Component {
  PF_COMPONENT(TriggerAddForce, engine::Component)

 public:
  /// Size of the force; its direction is the zone's forward axis.
  float m_forceScale = 50.0f;
  /// How the force changes the bodies' velocities.
  engine::ForceMode m_forceMode = engine::ForceMode::Force;
  /// Push when a collider enters.
  bool m_onEnter = false;
  /// Push in every physics step while a collider stays inside.
  bool m_onStay = true;
  /// Push when a collider leaves.
  bool m_onExit = false;
  /// Act only through the body part named "torso".
  bool m_onlyApplyOnTorso = false;
  /// Push every rigid body of the character instead of the touching one.
  bool m_applyToAllBones = false;
  /// When the torso enters, stop every body of the character first.
  bool m_setVelZeroOnEnter = false;

  /// Pushes for one collider as the zone does (see the class comment).
  void ApplyForce(engine::Collider& collider);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  /// Every rigid body under the Player above `collider` (none without one).
  static std::vector<engine::Rigidbody*> CharacterBodies(const engine::Collider& collider);

  engine::Ref<engine::Transform> m_transform;
  int m_layerVehicle = -1;
  int m_layerPlayerRagdoll = -1;
};

}  // namespace game
