/*
 * Keeps a running contact count: an accepted enter adds one, an accepted exit takes one off, and
 * IsGrounded reads the result. Both callbacks share IsGround, so the count balances as long as the
 * switch and the other object's layer stay unchanged between a contact's enter and its exit.
 */
#include "game/GroundChecker.h"

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collision.h"

namespace game {

PF_DEFINE_COMPONENT(GroundChecker) {
  type.Field("m_useGroundChecker", &GroundChecker::m_useGroundChecker);
}

void GroundChecker::Awake() {
  m_groundLayer = engine::LayerMask::NameToLayer("Default");
}

bool GroundChecker::IsGround(const engine::Collision& collision) const {
  const engine::GameObject* other = collision.GetGameObject();
  return m_useGroundChecker && other != nullptr && other->GetLayer() == m_groundLayer;
}

void GroundChecker::OnCollisionEnter(const engine::Collision& collision) {
  if (IsGround(collision)) {
    ++m_groundCollisionCount;
  }
}

void GroundChecker::OnCollisionExit(const engine::Collision& collision) {
  if (IsGround(collision)) {
    --m_groundCollisionCount;
  }
}

}  // namespace game
