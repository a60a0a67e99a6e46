#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshDataInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace helperkit {

/// Keeps exactly one live level instance, made from the authored list of level templates; the
/// position of a template in the list is its level index. Every load announces the change with a
/// LoadingScenePrefabEvent before and after, delivered at once.
class ScenePrefabManager : public engine::Component {
  PF_COMPONENT(ScenePrefabManager, engine::Component)

 public:
  /// Number of level templates.
  int SceneCount() const { return static_cast<int>(m_scenePrefabs.size()); }
  /// The live level, or null.
  engine::GameObject* CurrentScene() const { return m_currentScene.Get(); }
  /// Level index of the live level; -1 when there is none.
  int CurrentSceneIndex() const { return m_currentSceneIndex; }
  /// Frames since the last load; 0 before the first and in the frame of a load.
  int FrameCountSinceLastLevelLoaded() const;
  bool TestingGameplay() const { return false; }

  /// Loads `firstSceneIndex` when it is 0 or more.
  void Init(int firstSceneIndex, bool checkTestingGameplay);
  /// Replaces the live level by an instance of template `sceneIndex` (negative becomes 0,
  /// indices wrap around the list). An empty list logs an error and does nothing.
  void Load(int sceneIndex);
  /// Removes the live level without making another.
  void Unload();
  /// Destroys the live level (no events) and replaces the template list.
  void SetScenePrefabsArray(std::vector<std::shared_ptr<engine::Template>> prefabs);
  /// Replaces the template at `index` (ignored outside the list) and leaves the live level alone:
  /// the next load of that index makes the new one. May be called while a load announces itself,
  /// before the old level goes, so that load already makes the new template.
  void SetScenePrefab(int index, std::shared_ptr<engine::Template> prefab);
  /// The template at `index`, or null.
  const engine::Template* GetScenePrefab(int index) const;
  /// The authored template list, in level order.
  const std::vector<std::shared_ptr<engine::Template>>& ScenePrefabs() const { return m_scenePrefabs; }

  void OnApplicationQuit() override;

 private:
  std::vector<std::shared_ptr<engine::Template>> m_scenePrefabs;
  std::string m_namePrefix = "Level_";
  int m_testGameplaySceneIndex = 0;
  engine::Ref<engine::GameObject> m_currentScene;
  int m_currentSceneIndex = -1;
  int m_frameCountLastLevelLoaded = 0;
  bool m_anyLevelLoaded = false;  // frame 0 is a real frame number, so 0 cannot mean "never"
  engine::NavMeshDataInstance m_navMeshDataInstance;
};

}  // namespace helperkit
