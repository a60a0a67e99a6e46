/*
 * Turns collisions of one ragdoll body into the death of the enemy above it. Awake resolves the
 * two ragdoll layers and the owner; each new collision is then sorted by the other object's layer,
 * and the owner dies only if what hit it is limp. Other layers have no effect.
 */
#include "game/characters/EnemyBodyPart.h"

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateCheck.h"
#include "game/Player.h"
#include "game/characters/Enemy.h"

namespace game {

PF_DEFINE_COMPONENT(EnemyBodyPart) {}

void EnemyBodyPart::Awake() {
  m_layerPlayerRagdoll = engine::LayerMask::NameToLayer("PlayerRagdoll");
  m_layerEnemyRagdoll = engine::LayerMask::NameToLayer("EnemyRagdoll");
  m_enemy = GetComponentInParent<Enemy>(true);
}

void EnemyBodyPart::OnCollisionEnter(const engine::Collision& collision) {
  Enemy* enemy = m_enemy.Get();
  const engine::GameObject* other = collision.GetGameObject();
  if (enemy == nullptr || !enemy->IsAlive() || other == nullptr) {
    return;
  }
  const int layer = other->GetLayer();
  // The check for a non-negative layer keeps an unresolved layer of -1 from counting as a match.
  if (layer == m_layerEnemyRagdoll && layer >= 0) {
    // An object on this layer with no Enemy above it passes the test below and kills like a dead
    // enemy's limb.
    const Enemy* otherEnemy = other->GetComponentInParent<Enemy>(true);
    // Its own limbs touch all the time; a living enemy only brushes past.
    if (otherEnemy == enemy || (otherEnemy != nullptr && otherEnemy->IsAlive())) {
      return;
    }
    enemy->Die();
    return;
  }
  if (layer == m_layerPlayerRagdoll && layer >= 0) {
    const Player* player = other->GetComponentInParent<Player>(true);
    // A missing player or controller leaves this null, and the hit then counts as coming from a
    // limp ragdoll.
    const engine::ActiveRagdoll* controller = player != nullptr ? player->m_activeRagdoll.Get() : nullptr;
    // A character still standing (its controller alive) is not a falling ragdoll yet.
    if (controller != nullptr && controller->IsAlive()) {
      return;
    }
    enemy->Die();
  }
}

void EnemyBodyPart::CheckContent(engine::TemplateCheck& check) const {
  // Uses the same lookup as Awake, so content that passes here also gives the body its owner at
  // run time.
  if (GetComponentInParent<Enemy>(true) == nullptr) {
    check.Problem(*this, {}, "needs an Enemy on its object or above it");
  }
}

}  // namespace game
