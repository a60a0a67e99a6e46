#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class Enemy;

/// One body of an enemy's ragdoll: a collision that begins with a limp ragdoll kills its enemy,
/// the player character's once it has been pushed (its controller killed) or a dead enemy's (on
/// "PlayerRagdoll" or "EnemyRagdoll"). Bodies of the same enemy never count, nor does a standing
/// character or a living enemy walking into this one. Main thread only.
class EnemyBodyPart : public engine::Component {
  PF_COMPONENT(EnemyBodyPart, engine::Component)

 public:
  Enemy* GetEnemy() const { return m_enemy.Get(); }
  int GetLayerPlayerRagdoll() const { return m_layerPlayerRagdoll; }
  int GetLayerEnemyRagdoll() const { return m_layerEnemyRagdoll; }

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Content checks: an Enemy on the object or above it.
  void CheckContent(engine::TemplateCheck& check) const override;

 private:
  int m_layerPlayerRagdoll = -1;
  int m_layerEnemyRagdoll = -1;
  engine::Ref<Enemy> m_enemy;
};

}  // namespace game
