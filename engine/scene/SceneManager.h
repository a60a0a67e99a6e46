#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class AssetDatabase;
class Scene;
class SceneRuntime;
class Template;

/// Loads and unloads scenes. A scene is a template whose root stands for the scene itself: the
/// root's children become the scene's root objects. Scenes are numbered by the project's scene
/// list. Loading replaces every scene but the persistent one (objects kept with
/// DontDestroyOnLoad). Loads take effect at the end of the frame they are requested in (a
/// background load a few frames later). Main thread only.
class SceneManager {
 public:
  explicit SceneManager(SceneRuntime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The engine binds its manager here while it runs (null: unbinds).
  static void Bind(SceneManager* running);
  /// The manager of the running engine; aborts with a message when no engine runs.
  static SceneManager& Get();
  /// The manager of the running engine, or null.
  static SceneManager* TryGet();

  /// The live objects of the scenes this manager loads.
  SceneRuntime& Runtime() const { return m_runtime; }

  /// Where new objects go. Never null: an engine starts with an empty scene "Untitled".
  Scene* GetActiveScene() const { return m_active; }
  /// Makes a loaded scene active; raises ActiveSceneChanged. False for an unloaded scene.
  bool SetActiveScene(Scene* scene);
  /// The scene of objects kept across loads.
  Scene* GetPersistentScene() const { return m_persistent.get(); }
  /// Loaded scenes, the active one included, without the persistent one.
  std::vector<Scene*> GetLoadedScenes() const;

  /// Scene templates by build index come from here (the project's scene list).
  void SetSceneList(AssetDatabase* assets, std::vector<std::string> scenePaths);
  /// Registers a scene template directly (tests, tools): it gets the next build index.
  int AddSceneTemplate(std::shared_ptr<Template> scene);
  int SceneCountInBuildSettings() const { return static_cast<int>(m_templates.size()); }

  /// Requests a load of scene `buildIndex`, carried out at the end of this frame. Returns false
  /// (with an error) for an index outside the scene list.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  /// Starts a background load; the scene becomes active a few frames later (see AsyncOperation).
  /// Null (with an error) for an index outside the scene list.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  /// Raised when the active scene changes: (previous, next). Previous may be null.
  Signal<Scene*, Scene*>& ActiveSceneChanged() { return m_activeSceneChanged; }

  /// End of frame: carries out requested loads. Called by the engine.
  void ProcessLoads();
  /// Unloads everything (engine shutdown).
  void Clear();

 private:
  std::shared_ptr<Template> TemplateAt(int buildIndex);
  void Activate(int buildIndex);

  SceneRuntime& m_runtime;
  std::vector<std::unique_ptr<Scene>> m_scenes;
  std::unique_ptr<Scene> m_persistent;
  Scene* m_active = nullptr;
  AssetDatabase* m_assets = nullptr;
  std::vector<std::string> m_scenePaths;
  std::vector<std::shared_ptr<Template>> m_templates;
  int m_pendingLoad = -1;
  struct AsyncLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    int framesWaited = 0;
  };
  std::vector<AsyncLoad> m_asyncLoads;
  Signal<Scene*, Scene*> m_activeSceneChanged;
};

}  // namespace engine
