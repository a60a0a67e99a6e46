#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"
#include "helper_kit/motion/SpawnOrderType.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace helperkit {

/// Drops copies of its templates into the box of the box collider on its object, one after
/// another with random delays: the first after `m_firstSpawnDelayMin` to `m_firstSpawnDelayMax`
/// seconds, each later one `m_spawnDelayMin` to `m_spawnDelayMax` after the one before. A copy
/// appears at a random x and z inside the box at the spawner's own height, turned as the spawner
/// (`m_useSpawnRotation`) or as its template, under `m_spawnParent` (the spawner itself unless
/// set). With `m_objectLimit` > 0 the delay pauses while that many copies are alive and goes on
/// when one is destroyed. `InOrder` takes the templates in turn and starts again at the first
/// after the last. Game time unless `m_unscaledTime`. Main thread only.
class SpawnRegion : public engine::Component {
  PF_COMPONENT(SpawnRegion, engine::Component)

 public:
  std::vector<std::shared_ptr<engine::Template>> m_prefabs;
  engine::Ref<engine::Transform> m_spawnParent;
  bool m_useSpawnRotation = false;
  SpawnOrderType m_order = SpawnOrderType::Random;
  float m_firstSpawnDelayMin = 2.0f;
  float m_firstSpawnDelayMax = 5.0f;
  float m_spawnDelayMin = 2.0f;
  float m_spawnDelayMax = 5.0f;
  /// Most live copies at once; 0 for no limit.
  int m_objectLimit = 0;
  bool m_unscaledTime = false;

  /// The copies still alive, oldest first.
  const std::vector<engine::Ref<engine::GameObject>>& SpawnedObjects() const { return m_spawnedObjects; }
  /// Index of the template spawned last, -1 before the first.
  int LastSpawnedPrefabIndex() const { return m_lastSpawnedPrefabIdx; }
  const Timer& SpawnTimer() const { return m_timer; }

  void Start() override;
  void Update() override;

 private:
  int PickTemplate() const;
  void Spawn(int index);

  Timer m_timer;
  int m_lastSpawnedPrefabIdx = -1;
  std::vector<engine::Ref<engine::GameObject>> m_spawnedObjects;
};

}  // namespace helperkit
