/*
 * Resolves the other side of a contact from its two stored references at each call, so a result
 * can turn null once the object behind it is gone.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* Collision::GetCollider() const {
  return m_collider.Get();
}

Rigidbody* Collision::GetRigidbody() const {
  return m_rigidbody.Get();
}

GameObject* Collision::GetGameObject() const {
  if (Rigidbody* body = m_rigidbody.Get()) {
    return &body->GetGameObject();
  }
  Collider* collider = m_collider.Get();
  return collider != nullptr ? &collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
  GameObject* object = GetGameObject();
  return object != nullptr ? &object->GetTransform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
  // Checked before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= GetContactCount()) {
    return ContactPoint();
  }
  return m_contacts[static_cast<size_t>(index)];
}

}  // namespace engine
