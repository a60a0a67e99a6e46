/*
 * Stores a body's settings and passes changes, forces and queries on to the PhysicsWorld looked up
 * at each call. Setters write their field first and then notify the world, which is handed the
 * body itself. Live velocities come from the world while the body is active and m_physicsSlot is
 * non-zero; otherwise the pending fields stand in for them. Nothing here assigns that slot, so the
 * code only reads it to learn whether the world has a record.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PF_DEFINE_COMPONENT(Rigidbody) {
  type.Field("m_mass", &Rigidbody::m_mass);
  type.Field("m_drag", &Rigidbody::m_drag);
  type.Field("m_angularDrag", &Rigidbody::m_angularDrag);
  type.Field("m_useGravity", &Rigidbody::m_useGravity);
  type.Field("m_isKinematic", &Rigidbody::m_isKinematic);
  type.Field("m_collisionDetection", &Rigidbody::m_collisionDetection);
  type.Field("m_constraints", &Rigidbody::m_constraints);
}

namespace {
// Null when the body is inactive or disabled, or when there is no world. Callers then fall back to
// stored fields or the transform, or do nothing.
PhysicsWorld* RigidbodyWorld(const Rigidbody& body) {
  return body.IsActiveAndEnabled() ? PhysicsWorld::Find() : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->AddBody(*this);
  }
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->RemoveBody(*this);
  }
}

void Rigidbody::NotifyParamsChanged() {
  // Slot 0 means the world has no record to update, so the stored field alone carries the change.
  if (m_physicsSlot != 0) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
      world->OnBodyParamsChanged(*this);
    }
  }
}

// Used in place of NotifyParamsChanged when the kinematic state or the centre of mass changes, or
// when the inertia returns to the computed one.
void Rigidbody::NotifyRebuild() {
  if (m_physicsSlot != 0) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
      world->OnBodyRebuild(*this);
    }
  }
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison also catches NaN, which a plain `mass <= 0` would let through. A
  // refused value leaves the old mass in place.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("Rigidbody mass must be a positive number");
    return;
  }
  m_mass = mass;
  NotifyParamsChanged();
}

void Rigidbody::SetDrag(float drag) {
  // The argument order matters: with 0 first, std::max also turns NaN into 0.
  m_drag = std::max(0.0f, drag);
  NotifyParamsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  m_angularDrag = std::max(0.0f, drag);
  NotifyParamsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  m_useGravity = useGravity;
  NotifyParamsChanged();
  // A sleeping body is not simulated, so without this it would not start to fall.
  if (useGravity) {
    WakeUp();
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not cost a rebuild.
  if (m_isKinematic == kinematic) {
    return;
  }
  m_isKinematic = kinematic;
  NotifyRebuild();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  m_collisionDetection = mode;
  NotifyParamsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  m_constraints = constraints;
  NotifyParamsChanged();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  m_maxAngularVelocity = std::max(0.0f, radiansPerSecond);
  NotifyParamsChanged();
}

Vector3 Rigidbody::GetVelocity() const {
  PhysicsWorld* world = RigidbodyWorld(*this);
  // Must test the same condition as SetVelocity, or a value could be written to one place and read
  // from the other.
  return world != nullptr && m_physicsSlot != 0 ? world->GetVelocity(*this) : m_pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  PhysicsWorld* world = RigidbodyWorld(*this);
  if (world != nullptr && m_physicsSlot != 0) {
    world->SetVelocity(*this, velocity);
  } else {
    m_pendingVelocity = velocity;
  }
}

Vector3 Rigidbody::GetAngularVelocity() const {
  PhysicsWorld* world = RigidbodyWorld(*this);
  return world != nullptr && m_physicsSlot != 0 ? world->GetAngularVelocity(*this) : m_pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  PhysicsWorld* world = RigidbodyWorld(*this);
  if (world != nullptr && m_physicsSlot != 0) {
    world->SetAngularVelocity(*this, angularVelocity);
  } else {
    m_pendingAngularVelocity = angularVelocity;
  }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Adds the spin's share, the cross product of angular velocity and offset: (0, 0, 2) rad/s at 1
  // m along +x adds (0, 2, 0) m/s.
  return GetVelocity() + Vector3::Cross(GetAngularVelocity(), worldPoint - GetWorldCenterOfMass());
}

Vector3 Rigidbody::GetPosition() const {
  return GetTransform().GetPosition();
}

void Rigidbody::SetPosition(const Vector3& position) {
  GetTransform().SetPosition(position);
  WakeUp();
}

Quaternion Rigidbody::GetRotation() const {
  return GetTransform().GetRotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  GetTransform().SetRotation(rotation);
  WakeUp();
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (PhysicsWorld* world = RigidbodyWorld(*this)) {
    // The null argument leaves the rotation out of the request; MoveRotation does the reverse.
    world->MoveKinematic(*this, &position, nullptr);
  } else {
    GetTransform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  // Normalized before the branch so both paths get a unit rotation. The world receives the address
  // of this local, valid only during the call.
  Quaternion normalized = rotation.Normalized();
  if (PhysicsWorld* world = RigidbodyWorld(*this)) {
    world->MoveKinematic(*this, nullptr, &normalized);
  } else {
    GetTransform().SetRotation(normalized);
  }
}

// The force and torque methods all end here with world-space vectors. Without a world the push is
// dropped, not kept for later as a velocity would be.
void Rigidbody::AddForceParts(const Vector3& force, const Vector3& torque, ForceMode mode) {
  if (PhysicsWorld* world = RigidbodyWorld(*this)) {
    world->AddForce(*this, force, torque, static_cast<int>(mode));
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  AddForceParts(force, Vector3(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForceParts(GetTransform().TransformDirection(force), Vector3(), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  AddForceParts(Vector3(), torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddForceParts(Vector3(), GetTransform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  // The torque is offset cross force: (0, 10, 0) applied 2 m along +x from the centre of mass
  // gives (0, 0, 20).
  AddForceParts(force, Vector3::Cross(position - GetWorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  PhysicsWorld* world = RigidbodyWorld(*this);
  if (world == nullptr) {
    return;
  }
  Vector3 centre = GetWorldCenterOfMass();
  Vector3 point = centre;
  float distance = Vector3::Distance(position, centre);
  std::vector<Collider*> colliders;
  world->GetColliders(*this, colliders);
  bool inside = false;
  if (!colliders.empty()) {
    float best = Mathf::Infinity;
    for (Collider* collider : colliders) {
      Vector3 closest = collider->ClosestPoint(position);
      float d = Vector3::Distance(closest, position);
      // Strictly less, so the first collider wins a tie.
      if (d < best) {
        best = d;
        point = closest;
      }
    }
    distance = best;
    // At distance 0 the nearest point coincides with the blast and gives no direction, so the
    // centre of mass replaces it below. The distance stays 0, which keeps the full force.
    inside = best <= 0.0f;
  }
  if (radius > 0.0f && distance > radius) {
    return;
  }
  if (inside) {
    point = centre;
  }
  // With a modifier of 2, a blast at the origin and a point at (2, 0, 0), the push points equally
  // along +x and +y.
  Vector3 lowered = position - Vector3(0.0f, upwardsModifier, 0.0f);
  Vector3 direction = (point - lowered).Normalized();
  // A force of 100 with radius 10 at distance 2.5 gives 75. A radius of 0 or less skips both the
  // range test and this division.
  float magnitude = radius > 0.0f ? explosionForce * (1.0f - distance / radius) : explosionForce;
  AddForceAtPosition(direction * magnitude, point, mode);
}

Vector3 Rigidbody::GetCenterOfMass() const {
  PhysicsWorld* world = RigidbodyWorld(*this);
  if (world != nullptr && m_physicsSlot != 0) {
    return world->GetMassProperties(*this).centerOfMass;
  }
  // A separate flag is needed because the zero vector is itself a valid custom centre.
  return m_customCenterOfMass ? m_centerOfMass : Vector3();
}

void Rigidbody::SetCenterOfMass(const Vector3& center) {
  m_customCenterOfMass = true;
  m_centerOfMass = center;
  NotifyRebuild();
}

void Rigidbody::ResetCenterOfMass() {
  m_customCenterOfMass = false;
  NotifyRebuild();
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
  const Transform& t = GetTransform();
  return t.GetPosition() + t.GetRotation() * GetCenterOfMass();
}

Vector3 Rigidbody::GetInertiaTensor() const {
  PhysicsWorld* world = RigidbodyWorld(*this);
  if (world != nullptr && m_physicsSlot != 0) {
    return world->GetMassProperties(*this).inertia;
  }
  return m_customInertia ? m_inertiaTensor : Vector3::One();
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
  // Written as a negated test so that NaN on an axis is refused too.
  if (!(inertia.x > 0.0f && inertia.y > 0.0f && inertia.z > 0.0f)) {
    Log::Error("Rigidbody inertia tensor must be positive on every axis");
    return;
  }
  m_customInertia = true;
  m_inertiaTensor = inertia;
  NotifyParamsChanged();
}

void Rigidbody::ResetInertiaTensor() {
  m_customInertia = false;
  // The computed tensor depends on the colliders, so going back to it takes a rebuild, while
  // setting one is only a parameter change.
  NotifyRebuild();
}

Quaternion Rigidbody::GetInertiaTensorRotation() const {
  PhysicsWorld* world = RigidbodyWorld(*this);
  if (world != nullptr && m_physicsSlot != 0) {
    return world->GetMassProperties(*this).inertiaRotation;
  }
  return Quaternion::Identity();
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* world = RigidbodyWorld(*this);
  // A body that is not taking part reports false, not asleep.
  return world != nullptr && m_physicsSlot != 0 && world->IsSleeping(*this);
}

void Rigidbody::Sleep() {
  if (PhysicsWorld* world = RigidbodyWorld(*this)) {
    world->Sleep(*this);
  }
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* world = RigidbodyWorld(*this)) {
    world->WakeUp(*this);
  }
}

}  // namespace engine
