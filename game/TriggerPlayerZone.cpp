#include "game/TriggerPlayerZone.h"

#include <algorithm>

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"

namespace game {

PF_DEFINE_COMPONENT(TriggerPlayerZone) {}

void TriggerPlayerZone::Awake() {
  m_layerPlayerRagdoll = engine::LayerMask::NameToLayer("PlayerRagdoll");
}

bool TriggerPlayerZone::IsPlayerInside(int numBones) const {
  return ColliderCount() >= numBones;
}

bool TriggerPlayerZone::IsPlayerInside() const {
  return IsPlayerInside(LevelManager::Data().m_winConditionNumPlayerBones);
}

int TriggerPlayerZone::ColliderCount() const {
  // Exits keep the list right; a collider that is gone without one must still not count.
  return static_cast<int>(
      std::count_if(m_colliders.begin(), m_colliders.end(),
                    [](const engine::Ref<engine::Collider>& c) { return c.Get() != nullptr; }));
}

void TriggerPlayerZone::OnTriggerEnter(engine::Collider& other) {
  if (m_layerPlayerRagdoll < 0 || other.GetGameObject().GetLayer() != m_layerPlayerRagdoll) {
    return;
  }
  const auto same = [&other](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; };
  if (std::none_of(m_colliders.begin(), m_colliders.end(), same)) {
    m_colliders.emplace_back(&other);
  }
}

void TriggerPlayerZone::OnTriggerExit(engine::Collider& other) {
  // Removed whatever its layer is now: a body moved to another layer inside the zone leaves
  // with that layer. A collider that never entered changes nothing.
  std::erase_if(m_colliders, [&other](const engine::Ref<engine::Collider>& c) {
    return c.Get() == nullptr || c.Get() == &other;
  });
}

}  // namespace game
