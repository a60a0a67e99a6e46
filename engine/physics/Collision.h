#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What OnCollisionEnter, OnCollisionStay and OnCollisionExit receive: the other side of a
/// contact between two colliders. Built by the physics world for the call; copy what you need to
/// keep (object references inside are generation-checked and never dangle).
class Collision {
 public:
  /// The collider touched.
  Collider* GetCollider() const;
  /// The body of the collider touched; null for a static collider.
  Rigidbody* GetRigidbody() const;
  /// The object of the other body, or of the other collider when it has no body.
  GameObject* GetGameObject() const;
  Transform* GetTransform() const;
  /// Contact points of the step (none in an exit).
  const std::vector<ContactPoint>& GetContacts() const { return m_contacts; }
  int GetContactCount() const { return static_cast<int>(m_contacts.size()); }
  /// Contact `index`; an out-of-range index gives an empty contact.
  ContactPoint GetContact(int index) const;
  /// Velocity of the other body relative to this one at the start of the step, before the solver
  /// changed it (m/s); the other's minus this one's linear velocity.
  Vector3 GetRelativeVelocity() const { return m_relativeVelocity; }
  /// Total impulse the solver applied on this side during the step (N s).
  Vector3 GetImpulse() const { return m_impulse; }

 private:
  friend class PhysicsWorld;

  Ref<Collider> m_collider;
  Ref<Rigidbody> m_rigidbody;
  std::vector<ContactPoint> m_contacts;
  Vector3 m_relativeVelocity;
  Vector3 m_impulse;
};

}  // namespace engine
