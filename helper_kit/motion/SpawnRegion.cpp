/*
 * Spawns copies of templates on a random timer. Start sets the first delay; each Update then
 * advances the timer, drops dead copies from the list, checks the limit against what is left and,
 * when the delay has run out, restarts the timer and spawns one copy. The list of live copies is
 * what the limit counts, so a copy that is destroyed elsewhere frees its place without telling the
 * spawner.
 */
#include "helper_kit/motion/SpawnRegion.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SpawnRegion) {
  type.Field("m_prefabs", &SpawnRegion::m_prefabs);
  type.Field("m_spawnParent", &SpawnRegion::m_spawnParent);
  type.Field("m_useSpawnRotation", &SpawnRegion::m_useSpawnRotation);
  type.Field("m_order", &SpawnRegion::m_order);
  type.Field("m_firstSpawnDelayMin", &SpawnRegion::m_firstSpawnDelayMin);
  type.Field("m_firstSpawnDelayMax", &SpawnRegion::m_firstSpawnDelayMax);
  type.Field("m_spawnDelayMin", &SpawnRegion::m_spawnDelayMin);
  type.Field("m_spawnDelayMax", &SpawnRegion::m_spawnDelayMax);
  type.Field("m_objectLimit", &SpawnRegion::m_objectLimit);
  type.Field("m_unscaledTime", &SpawnRegion::m_unscaledTime);
}

void SpawnRegion::Start() {
  m_timer.Start(engine::Random::Global().Range(m_firstSpawnDelayMin, m_firstSpawnDelayMax), false);
}

// Needs at least one template, since the in-order case divides by the count; Update checks for an
// empty list before calling.
int SpawnRegion::PickTemplate() const {
  const int count = static_cast<int>(m_prefabs.size());
  switch (m_order) {
    case SpawnOrderType::Random:
      return engine::Random::Global().Range(0, count);
    // The initial -1 gives index 0 on the first pick; with 3 templates, 2 is followed by (2 + 1) %
    // 3 = 0.
    case SpawnOrderType::InOrder:
      // After the last template the order starts again at the first.
      return (m_lastSpawnedPrefabIdx + 1) % count;
  }
  return 0;
}

void SpawnRegion::Spawn(int index) {
  const engine::Template* prefab = m_prefabs[static_cast<size_t>(index)].get();
  if (prefab == nullptr || prefab->Root() == nullptr) {
    return;
  }
  const engine::Transform& own = GetTransform();
  // This position is used unchanged when the object has no box collider. With one, x and z are
  // replaced and y stays.
  engine::Vector3 position = own.GetPosition();
  if (const engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
    const engine::Bounds bounds = box->GetBounds();
    engine::Random& random = engine::Random::Global();
    position.x = random.Range(bounds.Min().x, bounds.Max().x);
    position.z = random.Range(bounds.Min().z, bounds.Max().z);
  }
  const engine::Quaternion rotation =
      m_useSpawnRotation ? own.GetRotation() : prefab->Root()->GetTransform().GetLocalRotation();
  engine::Transform* parent = m_spawnParent.Get();
  if (parent == nullptr) {
    parent = &GetTransform();
  }
  engine::GameObject* spawned = engine::Instantiate(*prefab, position, rotation, parent);
  if (spawned != nullptr) {
    m_spawnedObjects.emplace_back(spawned);
    m_lastSpawnedPrefabIdx = index;
  }
}

void SpawnRegion::Update() {
  if (m_unscaledTime) {
    m_timer.UpdateUnscaled();
  } else {
    m_timer.Update();
  }
  // Has to run before the limit check, or destroyed copies would still take up places. An object
  // already being destroyed counts as gone.
  std::erase_if(m_spawnedObjects, [](const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* object = ref.Get();
    return object == nullptr || object->IsDestroying();
  });
  const bool limitHit = m_objectLimit > 0 && static_cast<int>(m_spawnedObjects.size()) >= m_objectLimit;
  if (m_objectLimit > 0) {
    if (limitHit) {
      m_timer.Pause();
    } else {
      m_timer.Unpause();
    }
  }
  // The timer advanced before the pause above, so it may have elapsed while the limit is hit; the
  // spawn then waits until a place is free.
  if (m_timer.Elapsed() && !limitHit && !m_prefabs.empty()) {
    m_timer.Start(engine::Random::Global().Range(m_spawnDelayMin, m_spawnDelayMax), false);
    Spawn(PickTemplate());
  }
}

}  // namespace helperkit
