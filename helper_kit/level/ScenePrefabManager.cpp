/*
 * Swaps the live level for an instance of a template from the list and keeps the navigation mesh
 * registration in step with it. A load runs in a fixed order: announce, destroy the old level,
 * record the new index and frame, instantiate, rename, exchange navigation data, announce again.
 * The current index, the reference to the live object and the navigation handle are the state that
 * Load, Unload and the list setters work on. Listeners run inside these calls, so they see the
 * state as it is at that step.
 */
#include "helper_kit/level/ScenePrefabManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/time/Time.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/level/ScenePrefabBase.h"

namespace helperkit {

PF_DEFINE_COMPONENT(ScenePrefabManager) {
  type.Field("m_scenePrefabs", &ScenePrefabManager::m_scenePrefabs);
  type.Field("m_namePrefix", &ScenePrefabManager::m_namePrefix);
  type.Field("m_testGameplaySceneIndex", &ScenePrefabManager::m_testGameplaySceneIndex);
}

namespace {

void ScenePrefabAnnounce(int previous, int next, bool loaded) {
  EventManager::ProcessEventNow(LoadingScenePrefabEvent(previous, next, loaded));
}

}  // namespace

int ScenePrefabManager::FrameCountSinceLastLevelLoaded() const {
  // The flag decides, not the stored frame: a first load in frame 0 asked about in frame 5 gives
  // 5, while no load at all gives 0.
  return m_anyLevelLoaded ? engine::Time::FrameCount() - m_frameCountLastLevelLoaded : 0;
}

void ScenePrefabManager::Init(int firstSceneIndex, bool /*checkTestingGameplay*/) {
  if (firstSceneIndex >= 0) {
    Load(firstSceneIndex);
  }
}

void ScenePrefabManager::Load(int sceneIndex) {
  const int count = SceneCount();
  if (count == 0) {
    // There is no level to make; announcing a change that cannot happen would mislead listeners.
    engine::Log::Error("ScenePrefabManager.Load: there are no level templates");
    return;
  }
  // Kept in a local because the member is overwritten before the second announcement, which still
  // reports the old index.
  const int previous = m_currentSceneIndex;
  // With 10 templates, 12 loads index 2 and -3 loads index 0. The modulo needs the check for an
  // empty list above, as it would otherwise divide by zero.
  const int newIndex = (sceneIndex < 0 ? 0 : sceneIndex) % count;
  ScenePrefabAnnounce(previous, newIndex, false);
  if (engine::GameObject* live = m_currentScene.Get()) {
    engine::Destroy(live);
  }
  m_currentSceneIndex = newIndex;
  m_frameCountLastLevelLoaded = engine::Time::FrameCount();
  m_anyLevelLoaded = true;
  // Read after the first announcement, so a template that a listener has just put in this slot is
  // the one instantiated.
  const std::shared_ptr<engine::Template>& prefab = m_scenePrefabs[static_cast<size_t>(newIndex)];
  engine::GameObject* instance = prefab && prefab->Root() != nullptr ? engine::Instantiate(*prefab) : nullptr;
  m_currentScene = engine::Ref<engine::GameObject>(instance);
  if (instance == nullptr) {
    engine::Log::Error("Level Prefab has no 'ScenePrefabBase' Component! Add it!");
    return;
  }
  const std::string& name = instance->GetName();
  // The suffix has to go because ScenePrefabBase reads the level index from this name and accepts
  // only a plain number after the underscore.
  if (size_t clone = name.rfind("(Clone)"); clone != std::string::npos) {
    instance->SetName(name.substr(0, clone));
  }
  auto* base = instance->GetComponent<ScenePrefabBase>();
  if (base == nullptr) {
    engine::Log::Error("Level Prefab has no 'ScenePrefabBase' Component! Add it!");
    return;
  }
  // The previous level's mesh is removed before the new one is added, so the two are not
  // registered together.
  if (m_navMeshDataInstance.Valid()) {
    engine::NavMesh::RemoveNavMeshData(m_navMeshDataInstance);
  }
  // Clearing the handle keeps a level without navigation data from leaving a stale one for the
  // next load to remove.
  m_navMeshDataInstance = {};
  if (base->GetNavMeshData()) {
    m_navMeshDataInstance = engine::NavMesh::AddNavMeshData(base->GetNavMeshData());
  }
  ScenePrefabAnnounce(previous, newIndex, true);
}

void ScenePrefabManager::Unload() {
  const int previous = m_currentSceneIndex;
  // Both events carry -1 as the new index. The first goes out while the old level is still
  // referenced, the second after the reference and index are cleared.
  ScenePrefabAnnounce(previous, -1, false);
  if (engine::GameObject* live = m_currentScene.Get()) {
    engine::Destroy(live);
  }
  m_currentScene.Reset();
  m_currentSceneIndex = -1;
  ScenePrefabAnnounce(previous, -1, true);
}

void ScenePrefabManager::SetScenePrefabsArray(std::vector<std::shared_ptr<engine::Template>> prefabs) {
  if (engine::GameObject* live = m_currentScene.Get()) {
    engine::Destroy(live);
  }
  m_currentScene.Reset();
  // Old indices mean nothing in the new list, so the index returns to "no level" before the list
  // is replaced.
  m_currentSceneIndex = -1;
  m_scenePrefabs = std::move(prefabs);
}

void ScenePrefabManager::SetScenePrefab(int index, std::shared_ptr<engine::Template> prefab) {
  if (index >= 0 && index < SceneCount()) {
    m_scenePrefabs[static_cast<size_t>(index)] = std::move(prefab);
  }
}

const engine::Template* ScenePrefabManager::GetScenePrefab(int index) const {
  if (index < 0 || index >= SceneCount()) {
    return nullptr;
  }
  return m_scenePrefabs[static_cast<size_t>(index)].get();
}

void ScenePrefabManager::OnApplicationQuit() {
  if (m_navMeshDataInstance.Valid()) {
    engine::NavMesh::RemoveNavMeshData(m_navMeshDataInstance);
  }
}

}  // namespace helperkit
