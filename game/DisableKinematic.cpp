/*
 * Releases a kinematic rigid body when it is hit. The body is looked up once at creation, and
 * every later collision sets the same two values again.
 */
#include "game/DisableKinematic.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace game {

PF_DEFINE_COMPONENT(DisableKinematic) {
  type.Field("m_enableGravity", &DisableKinematic::m_enableGravity);
}

void DisableKinematic::Awake() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
}

void DisableKinematic::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (engine::Rigidbody* body = m_rigidbody.Get()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(m_enableGravity);
  }
}

}  // namespace game
