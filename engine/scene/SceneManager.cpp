/*
 * Holds the loaded scenes and replaces them when a requested load is carried out. The load calls
 * only check that a template exists and record a request. ProcessLoads takes the request up later
 * and passes it to Activate, which empties the old scenes, clones the template's children into a
 * new scene, wakes them and then raises the signal. Background loads queue and are served one at a
 * time from the front.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/core/BoundState.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {
BoundState<SceneManager> g_runningSceneManager;
}  // namespace

SceneManager::SceneManager(SceneRuntime& runtime) : m_runtime(runtime) {
  // Kept outside m_scenes, so the swap in Activate leaves its objects alone.
  m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  m_scenes.push_back(std::make_unique<Scene>("Untitled", -1));
  m_active = m_scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Bind(SceneManager* running) {
  g_runningSceneManager.Bind(running);
}

SceneManager& SceneManager::Get() {
  return g_runningSceneManager.Get();
}

SceneManager* SceneManager::TryGet() {
  return g_runningSceneManager.TryGet();
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (scene == nullptr || scene == m_persistent.get() || !scene->IsLoaded()) {
    return false;
  }
  if (scene != m_active) {
    Scene* previous = m_active;
    m_active = scene;
    m_activeSceneChanged.Invoke(previous, scene);
  }
  return true;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& s : m_scenes) {
    scenes.push_back(s.get());
  }
  return scenes;
}

void SceneManager::SetSceneList(AssetDatabase* assets, std::vector<std::string> scenePaths) {
  m_assets = assets;
  m_scenePaths = std::move(scenePaths);
  // One slot per path, at the same index. Null slots are filled by TemplateAt on first use, and a
  // slot still null is tried again on the next call.
  m_templates.assign(m_scenePaths.size(), nullptr);
}

int SceneManager::AddSceneTemplate(std::shared_ptr<Template> scene) {
  m_scenePaths.push_back(scene ? scene->GetAssetPath() : std::string());
  m_templates.push_back(std::move(scene));
  return static_cast<int>(m_templates.size()) - 1;
}

std::shared_ptr<Template> SceneManager::TemplateAt(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    return nullptr;
  }
  auto& slot = m_templates[static_cast<size_t>(buildIndex)];
  if (!slot && m_assets != nullptr) {
    slot = m_assets->Load<Template>(m_scenePaths[static_cast<size_t>(buildIndex)]);
  }
  return slot;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!TemplateAt(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the scene list");
    return false;
  }
  // There is a single slot: after LoadScene(1) and LoadScene(2) in one frame, only scene 2 is
  // loaded.
  m_pendingLoad = buildIndex;
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  for (int i = 0; i < SceneCountInBuildSettings(); ++i) {
    auto scene = TemplateAt(i);
    if (scene && scene->GetName() == name) {
      return LoadScene(i);
    }
  }
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
  return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!TemplateAt(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the scene list");
    return nullptr;
  }
  auto operation = std::shared_ptr<AsyncOperation>(new AsyncOperation());
  m_asyncLoads.push_back(AsyncLoad{buildIndex, operation, 0});
  return operation;
}

void SceneManager::Activate(int buildIndex) {
  std::shared_ptr<Template> scene = TemplateAt(buildIndex);
  if (!scene || scene->Root() == nullptr) {
    return;
  }
  // Everything of the old scenes goes first, so its destroy hooks run before the new scene wakes.
  std::vector<std::unique_ptr<Scene>> old;
  // The old scenes stay alive in this local until the function returns, so `previous` is still
  // valid for the listeners called at the end.
  old.swap(m_scenes);
  // Destroy hooks can create objects in a scene being emptied, so it is checked again after each
  // flush. The limit of eight passes ends the loop even if hooks keep creating more.
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    for (auto& s : old) {
      if (!s->m_roots.empty()) {
        any = true;
        m_runtime.DestroySceneObjects(s.get());
      }
    }
    if (!any) {
      break;
    }
    m_runtime.FlushDestroyed();
  }
  for (auto& s : old) {
    s->m_loaded = false;
  }
  m_scenes.push_back(std::make_unique<Scene>(scene->GetName(), buildIndex));
  Scene* next = m_scenes.back().get();
  Scene* previous = m_active;
  m_active = next;

  std::vector<const GameObject*> sources;
  for (Transform* child : scene->Root()->GetTransform().GetChildren()) {
    sources.push_back(&child->GetGameObject());
  }
  ObjectCloner::MakeObject make = [&](std::string name, Transform* under, const TypeInfo& transformType) {
    return m_runtime.NewObjectUnder(std::move(name), under, next, transformType);
  };
  std::vector<GameObject*> roots = ObjectCloner::CloneMany(sources, nullptr, make);
  // Ids instead of pointers, because the hooks of one root may destroy a later one, which then no
  // longer resolves and is skipped.
  std::vector<ObjectId> rootIds;
  for (GameObject* root : roots) {
    rootIds.push_back(root->GetInstanceId());
  }
  for (ObjectId id : rootIds) {
    if (auto* root = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) {
      m_runtime.RunCreationHooks(*root);
    }
  }
  m_activeSceneChanged.Invoke(previous, next);
}

void SceneManager::ProcessLoads() {
  if (m_pendingLoad >= 0) {
    int index = m_pendingLoad;
    // Reset before activating, so that a LoadScene called from a hook is kept for the next
    // ProcessLoads.
    m_pendingLoad = -1;
    Activate(index);
  }
  if (m_asyncLoads.empty()) {
    return;
  }
  AsyncLoad& load = m_asyncLoads.front();
  load.framesWaited += 1;
  // Progress goes 0.3, 0.6, 0.9 over three calls and stays at 0.9 until activation is allowed. A
  // load held there also holds back those queued behind it, whose frames are not counted yet.
  load.operation->m_progress = std::min(0.9f, 0.3f * static_cast<float>(load.framesWaited));
  if (load.operation->m_progress >= 0.9f && load.operation->m_allowActivation) {
    // Copied out first, since erasing the entry ends `load`, and hooks run by Activate may queue
    // further loads.
    std::shared_ptr<AsyncOperation> operation = load.operation;
    int index = load.buildIndex;
    m_asyncLoads.erase(m_asyncLoads.begin());
    Activate(index);
    operation->m_progress = 1.0f;
    operation->m_done = true;
  }
}

void SceneManager::Clear() {
  m_asyncLoads.clear();
  m_pendingLoad = -1;
}

}  // namespace engine
