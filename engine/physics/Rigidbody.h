#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

/// Puts its object under the physics simulation. Its colliders are those on its object and below
/// it that have no nearer body. A dynamic body moves by gravity, forces and contacts and writes
/// its pose to the transform after each physics step; a kinematic one is moved by its transform
/// (teleporting) or by MovePosition/MoveRotation (travelling through the step, pushing what it
/// meets) and is never pushed itself. Units: kilograms, metres, seconds, radians for angular
/// quantities. Main thread only.
class Rigidbody : public Component {
  PF_COMPONENT(Rigidbody, Component)

 public:
  /// Kilograms; values <= 0 are refused with an error.
  float GetMass() const { return m_mass; }
  void SetMass(float mass);
  /// Linear and angular drag: velocities decay as exp(-drag * t). Negative values become 0.
  float GetDrag() const { return m_drag; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);
  bool GetUseGravity() const { return m_useGravity; }
  void SetUseGravity(bool useGravity);
  bool GetIsKinematic() const { return m_isKinematic; }
  void SetIsKinematic(bool kinematic);
  CollisionDetectionMode GetCollisionDetectionMode() const { return m_collisionDetection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  RigidbodyConstraints GetConstraints() const { return m_constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Largest angular speed in radians per second (7 by default).
  float GetMaxAngularVelocity() const { return m_maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  /// World velocity, m/s. Setting it wakes the body; kinematic bodies ignore it.
  Vector3 GetVelocity() const;
  void SetVelocity(const Vector3& velocity);
  /// World angular velocity, rad/s.
  Vector3 GetAngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);
  /// Velocity of the body at a world point, m/s.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  /// The body's pose (the transform's world pose). Setting it teleports the body and wakes it.
  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);
  /// Kinematic moves: the body travels to the pose during the next physics step at the speed
  /// that takes it there, pushing what it meets. A dynamic body is placed there instead.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  /// Forces are applied at the next physics step and then cleared (see ForceMode). They wake the
  /// body; kinematic bodies ignore them.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// A force in the body's local axes.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// A world torque; with Force and Impulse the inertia tensor turns it into angular velocity.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// A force at a world point: the force, plus the torque it makes about the centre of mass.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  /// A blast at `position`: acts only within `radius` of it (at any distance when the radius is
  /// 0), at the point of the body's colliders nearest the blast (the centre of mass when the
  /// blast is inside the body or it has no collider), along the direction from the blast, lowered
  /// by `upwardsModifier` metres for the direction only, to that point. Its size falls off
  /// linearly from `explosionForce` at the blast to 0 at the radius.
  void AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  /// Centre of mass in the body's local frame (not scaled); computed from the colliders unless
  /// set. ResetCenterOfMass goes back to the computed one.
  Vector3 GetCenterOfMass() const;
  void SetCenterOfMass(const Vector3& center);
  void ResetCenterOfMass();
  Vector3 GetWorldCenterOfMass() const;
  /// Principal moments of inertia (kg m²) about axes turned by GetInertiaTensorRotation in the
  /// local frame; computed from the colliders and the mass unless set.
  Vector3 GetInertiaTensor() const;
  void SetInertiaTensor(const Vector3& inertia);
  void ResetInertiaTensor();
  Quaternion GetInertiaTensorRotation() const;

  /// Sleeping bodies are not simulated until touched, pushed by a force or moved.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void AddForceParts(const Vector3& force, const Vector3& torque, ForceMode mode);
  void NotifyParamsChanged();
  void NotifyRebuild();

  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  bool m_useGravity = true;
  bool m_isKinematic = false;
  CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;
  RigidbodyConstraints m_constraints = RigidbodyConstraints::None;

  float m_maxAngularVelocity = 7.0f;
  bool m_customCenterOfMass = false;
  Vector3 m_centerOfMass;
  bool m_customInertia = false;
  Vector3 m_inertiaTensor = Vector3::One();
  // Held until the body takes part, then handed to the simulation.
  Vector3 m_pendingVelocity;
  Vector3 m_pendingAngularVelocity;
  uint32_t m_physicsSlot = 0;  // the world's record of this body, 0 while not taking part
};

}  // namespace engine
