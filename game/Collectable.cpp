#include "game/Collectable.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/AudioManager.h"
#include "game/LevelManager.h"

namespace game {

PF_DEFINE_COMPONENT(Collectable) {
  type.Field("m_coinValue", &Collectable::m_coinValue);
  type.Field("m_particle", &Collectable::m_particle);
}

void Collectable::Awake() {
  m_level = LevelManager::Instance();
  m_audio = AudioManager::Instance();
}

void Collectable::OnTriggerEnter(engine::Collider& /*other*/) {
  LevelManager* level = m_level.Get();
  if (level != nullptr) {
    level->AddCollectedCoins(m_coinValue);
  }
  // Destroy is deferred: colliders entering in the same step still count, but the sound and
  // the effect belong to the pickup itself and play once.
  if (GetGameObject().IsDestroying()) {
    return;
  }
  engine::Destroy(&GetGameObject());
  if (AudioManager* audio = m_audio.Get()) {
    audio->PlaySound("collect_coin");
  }
  if (m_particle != nullptr && m_particle->Root() != nullptr) {
    engine::Transform* parent = level != nullptr ? &level->GetTransform() : nullptr;
    engine::Instantiate(*m_particle, GetTransform().GetPosition(),
                        m_particle->Root()->GetTransform().GetRotation(), parent);
  }
}

}  // namespace game
