#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class TypeInfo;
class Transform;

/// Owns every live game object and carries out their lifecycle: creation and enable hooks,
/// activation, the per-frame hook lists, deferred destruction and routines. One per engine.
///
/// Hook order is creation order: lists are appended when a component first wakes and keep their
/// order when entries are removed. Walks go by index up to the length at the start of the walk,
/// so objects created by a hook are not called in that walk, and destroyed ones are skipped.
/// Main thread only.
class SceneRuntime {
 public:
  SceneRuntime();
  ~SceneRuntime();
  SceneRuntime(const SceneRuntime&) = delete;
  SceneRuntime& operator=(const SceneRuntime&) = delete;

  /// A new live object, a root of `scene`, active, with a transform of `transformType`
  /// (Transform when null). No hooks run yet: the caller adds components, then calls
  /// RunCreationHooks on the root of what it built.
  GameObject* NewObject(std::string name, Scene* scene, const TypeInfo* transformType = nullptr);
  /// The same as the last child of `parent` (a live object), or as a root of `scene` when
  /// `parent` is null.
  GameObject* NewObjectUnder(std::string name, Transform* parent, Scene* scene,
                             const TypeInfo& transformType);
  /// Runs Awake and OnEnable over a freshly built live tree (parents before children, each
  /// component's Awake then its OnEnable), for every object active in the hierarchy.
  void RunCreationHooks(GameObject& root);

  // Lifecycle entry points used by GameObject, Component and Transform.
  void OnComponentAdded(Component& component);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void OnHierarchyChanged(GameObject& object, bool wasActiveInHierarchy);
  void Destroy(Object* target, float delaySeconds);
  void DestroyImmediate(Object* target);
  /// Moves a root object to `scene` (its subtree follows).
  void MoveRootToScene(GameObject& root, Scene* scene);
  /// Marks every root of `scene` for destruction.
  void DestroySceneObjects(Scene* scene);

  // Frame phases, called by the engine in frame order.
  void RunPendingStarts();
  void DispatchFixedUpdate();
  void DispatchUpdate();
  void DispatchLateUpdate();
  /// Starts destroying objects whose delayed Destroy is due at `gameTime`.
  void TickDelayedDestroys(double gameTime);
  /// End of frame: destroys everything marked, running OnDisable and OnDestroy, then deletes it.
  void FlushDestroyed();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();
  /// Destroys every object (engine shutdown).
  void DestroyAll();

  RoutineScheduler& Routines() { return m_routines; }

  /// Live objects in creation order (including ones marked for destruction this frame).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
  size_t ObjectCount() const { return m_objects.size(); }
  /// First component a caster accepts on any live object, in creation order.
  Component* FindComponentOfType(void* (*caster)(Component*), bool includeInactive) const;
  void FindComponentsOfType(void* (*caster)(Component*), bool includeInactive,
                            std::vector<Component*>& out) const;
  GameObject* FindObjectByName(std::string_view name) const;
  GameObject* FindObjectWithTag(std::string_view tag) const;
  void FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

  /// Takes ownership of a live object built elsewhere (the cloner) and registers it.
  GameObject* Adopt(std::unique_ptr<GameObject> object, Scene* scene);

 private:
  enum HookList : uint8_t { kListFixed = 0, kListUpdate = 1, kListLate = 2, kListCount = 3 };

  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void WakeComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void RegisterHooks(Component& component);
  void UnregisterHooks(Component& component);
  void MarkSubtreeDestroying(GameObject& object);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Dispatch(HookList list, void (Component::*hook)());
  void CompactLists();
  void RemoveRoot(GameObject& object);
  template <typename... Args>
  void BroadcastToActive(void (Component::*hook)(Args...), Args... args);

  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<Component*> m_lists[kListCount];
  bool m_listsDirty = false;
  std::vector<ObjectId> m_pendingStart;
  std::vector<ObjectId> m_destroyQueue;
  struct DelayedDestroy {
    ObjectId target;
    double when;
  };
  std::vector<DelayedDestroy> m_delayed;
  std::vector<std::unique_ptr<Component>> m_deadComponents;
  bool m_anyObjectDead = false;
  RoutineScheduler m_routines;
};

}  // namespace engine
