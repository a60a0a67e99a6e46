/*
 * Owns the live objects and drives their components through waking, enabling, starting, per-frame
 * calls and destruction. Activate and Deactivate walk a subtree; WakeComponent enters a component
 * into the hook lists, EnableComponent queues its Start, and Dispatch runs the queued starts
 * before it walks a list. Destroy only marks and queues, and FlushDestroyed later runs the last
 * hooks and frees the memory. Because hooks may add or remove objects, the subtree walks collect
 * ids and resolve each one just before use.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>

#include "engine/content/TypeInfo.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr uint32_t kRuntimeNoSlot = 0xFFFFFFFFu;
// Indexed by HookList, so the order must stay fixed, update, late.
constexpr uint32_t kRuntimeListHooks[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};

// IsA also accepts types derived from Transform. Transforms get no Awake or enable hooks, and
// destroying one destroys its object.
bool RuntimeIsTransform(const Component& c) {
  return c.GetType().IsA(Transform::StaticType());
}

// Ids of the components of `object` now: hooks may add or destroy components while we walk.
std::vector<ObjectId> RuntimeComponentIds(const GameObject& object) {
  std::vector<ObjectId> ids;
  ids.reserve(object.GetComponents().size());
  for (Component* c : object.GetComponents()) {
    ids.push_back(c->GetInstanceId());
  }
  return ids;
}

}  // namespace

SceneRuntime::SceneRuntime() = default;

SceneRuntime::~SceneRuntime() {
  DestroyAll();
}

GameObject* SceneRuntime::NewObject(std::string name, Scene* scene, const TypeInfo* transformType) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), this, transformType));
  return Adopt(std::move(object), scene);
}

GameObject* SceneRuntime::NewObjectUnder(std::string name, Transform* parent, Scene* scene,
                                         const TypeInfo& transformType) {
  // Adopt sees the object before it has a parent, so passing the scene here would also list a
  // child among the scene's roots.
  GameObject* object = NewObject(std::move(name), parent != nullptr ? nullptr : scene, &transformType);
  if (parent != nullptr) {
    parent->AttachChild(object->m_transform, -1);
  }
  return object;
}

GameObject* SceneRuntime::Adopt(std::unique_ptr<GameObject> object, Scene* scene) {
  GameObject* raw = object.get();
  raw->m_runtime = this;
  if (raw->m_transform->GetParent() == nullptr) {
    raw->m_scene = scene;
    if (scene != nullptr) {
      scene->m_roots.push_back(raw);
    }
  }
  m_objects.push_back(std::move(object));
  return raw;
}

void SceneRuntime::RunCreationHooks(GameObject& root) {
  Transform* parent = root.m_transform->GetParent();
  bool parentActive = parent == nullptr || parent->GetGameObject().IsActiveInHierarchy();
  if (root.m_activeSelf && parentActive) {
    Activate(root);
  }
}

void SceneRuntime::OnComponentAdded(Component& component) {
  GameObject& object = component.GetGameObject();
  if (object.IsActiveInHierarchy() && !object.m_destroying) {
    WakeComponent(component);
    if (ObjectRegistry::Resolve(component.GetInstanceId()) != nullptr && !component.m_destroying) {
      EnableComponent(component);
    }
  }
}

// Runs Awake at most once in a component's life, even if the component itself is disabled. The
// flag is set first, so an Awake that enables its own component doesn't cause a second call.
void SceneRuntime::WakeComponent(Component& component) {
  if (component.m_awoken || RuntimeIsTransform(component)) {
    return;
  }
  component.m_awoken = true;
  RegisterHooks(component);
  component.Awake();
}

void SceneRuntime::EnableComponent(Component& component) {
  if (!component.m_enabled || component.m_enabledInHierarchy || !component.m_awoken ||
      component.m_destroyed) {
    return;
  }
  component.m_enabledInHierarchy = true;
  // m_pendingStart keeps a component from being queued twice when it is disabled and enabled again
  // before its Start has run.
  if (!component.m_started && !component.m_pendingStart) {
    component.m_pendingStart = true;
    m_pendingStart.push_back(component.GetInstanceId());
  }
  component.OnEnable();
}

// Acts only on a component that EnableComponent switched on, which keeps OnEnable and OnDisable
// paired.
void SceneRuntime::DisableComponent(Component& component) {
  if (!component.m_enabledInHierarchy) {
    return;
  }
  component.m_enabledInHierarchy = false;
  component.OnDisable();
}

void SceneRuntime::Activate(GameObject& root) {
  // Pre-order over the part of the subtree that is switched on.
  std::vector<ObjectId> stack{root.GetInstanceId()};
  while (!stack.empty()) {
    auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(stack.back()));
    stack.pop_back();
    // An object already active is skipped with its subtree, so a child that a hook switched on
    // earlier isn't walked again.
    if (object == nullptr || !object->m_activeSelf || object->m_activeInHierarchy || object->m_destroyed) {
      continue;
    }
    // Set before the hooks, so a component added by one of them is woken through OnComponentAdded;
    // the id list below doesn't hold it.
    object->m_activeInHierarchy = true;
    for (ObjectId id : RuntimeComponentIds(*object)) {
      if (object->m_destroying) {
        break;  // it destroyed itself while waking: nothing more runs on it
      }
      auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
      if (c == nullptr || c->m_destroying || RuntimeIsTransform(*c)) {
        continue;
      }
      WakeComponent(*c);
      // An Awake may have switched the object off again: the remaining components still get their
      // Awake, but no OnEnable.
      if (object->m_destroying || c->m_destroying || !object->m_activeInHierarchy) {
        continue;
      }
      EnableComponent(*c);
    }
    if (object->m_destroying || !object->m_activeInHierarchy) {
      continue;
    }
    // Read after the hooks, so children they added are included. Pushed last to first: for
    // children A, B, C the stack pops A and its whole subtree before B.
    const auto& children = object->m_transform->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back((*it)->GetGameObject().GetInstanceId());
    }
  }
}

void SceneRuntime::Deactivate(GameObject& root) {
  std::vector<ObjectId> stack{root.GetInstanceId()};
  while (!stack.empty()) {
    auto* object = static_cast<GameObject*>(ObjectRegistry::Resolve(stack.back()));
    stack.pop_back();
    if (object == nullptr || !object->m_activeInHierarchy) {
      continue;
    }
    object->m_activeInHierarchy = false;
    m_routines.StopAllOnObject(object->GetInstanceId());
    for (ObjectId id : RuntimeComponentIds(*object)) {
      auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
      if (c != nullptr) {
        DisableComponent(*c);
      }
    }
    const auto& children = object->m_transform->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back((*it)->GetGameObject().GetInstanceId());
    }
  }
}

void SceneRuntime::SetActive(GameObject& object, bool active) {
  if (object.m_activeSelf == active) {
    return;
  }
  object.m_activeSelf = active;
  // Under an inactive parent only the flag changes; Activate reads it when the parent is switched
  // on.
  Transform* parent = object.m_transform->GetParent();
  bool parentActive = parent == nullptr || parent->GetGameObject().IsActiveInHierarchy();
  if (!parentActive || object.m_destroyed) {
    return;
  }
  if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

// Takes the state from before the move; hooks run only if the new parent changes it. Moving an
// active child from one active parent to another runs none.
void SceneRuntime::OnHierarchyChanged(GameObject& object, bool wasActiveInHierarchy) {
  Transform* parent = object.m_transform->GetParent();
  bool nowActive =
      object.m_activeSelf && (parent == nullptr || parent->GetGameObject().IsActiveInHierarchy());
  if (nowActive && !wasActiveInHierarchy) {
    Activate(object);
  } else if (!nowActive && wasActiveInHierarchy) {
    Deactivate(object);
  }
}

void SceneRuntime::SetEnabled(Component& component, bool enabled) {
  if (component.m_enabled == enabled) {
    return;
  }
  component.m_enabled = enabled;
  if (!component.GetGameObject().IsActiveInHierarchy() || component.m_destroyed) {
    return;
  }
  if (enabled) {
    WakeComponent(component);
    EnableComponent(component);
  } else {
    // Unlike Deactivate, this doesn't stop the component's routines.
    DisableComponent(component);
  }
}

// Each component remembers its slot per list, so removal needs no search. A type that hooks only
// Update gets one entry, in the update list.
void SceneRuntime::RegisterHooks(Component& component) {
  uint32_t hooks = component.GetType().Hooks();
  for (int list = 0; list < kListCount; ++list) {
    if ((hooks & kRuntimeListHooks[list]) != 0 && component.m_listSlots[list] == kRuntimeNoSlot) {
      component.m_listSlots[list] = static_cast<uint32_t>(m_lists[list].size());
      m_lists[list].push_back(&component);
    }
  }
}

// Clears the slot instead of erasing it, so the entries behind keep their index until CompactLists
// closes the gaps.
void SceneRuntime::UnregisterHooks(Component& component) {
  for (int list = 0; list < kListCount; ++list) {
    uint32_t slot = component.m_listSlots[list];
    if (slot != kRuntimeNoSlot && slot < m_lists[list].size() && m_lists[list][slot] == &component) {
      m_lists[list][slot] = nullptr;
      m_listsDirty = true;
    }
    component.m_listSlots[list] = kRuntimeNoSlot;
  }
}

void SceneRuntime::CompactLists() {
  if (!m_listsDirty) {
    return;
  }
  m_listsDirty = false;
  for (int list = 0; list < kListCount; ++list) {
    auto& entries = m_lists[list];
    size_t out = 0;
    // Closes gaps in order and renumbers the survivors: [A, null, C] becomes [A, C], with C moved
    // from slot 2 to slot 1.
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] != nullptr) {
        entries[i]->m_listSlots[list] = static_cast<uint32_t>(out);
        entries[out++] = entries[i];
      }
    }
    entries.resize(out);
  }
}

// Loops because a Start may enable further components; these get their Start in the same call.
// Swapping the queue out first leaves m_pendingStart free to grow during the hooks.
void SceneRuntime::RunPendingStarts() {
  while (!m_pendingStart.empty()) {
    std::vector<ObjectId> pending;
    pending.swap(m_pendingStart);
    for (ObjectId id : pending) {
      auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
      if (c == nullptr) {
        continue;
      }
      c->m_pendingStart = false;
      // A component disabled before its Start gets it when it is next enabled.
      if (c->m_started || !c->m_enabledInHierarchy || c->m_destroyed) {
        continue;
      }
      c->m_started = true;
      c->Start();
    }
  }
}

// Starts run first, and the length is taken after them, so components started here take part. One
// enabled during the walk may already sit within that length; the m_started test holds it back
// until a later dispatch has run its Start.
void SceneRuntime::Dispatch(HookList list, void (Component::*hook)()) {
  RunPendingStarts();
  auto& entries = m_lists[list];
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = entries[i];
    if (c != nullptr && c->m_enabledInHierarchy && c->m_started) {
      (c->*hook)();
    }
  }
}

void SceneRuntime::DispatchFixedUpdate() {
  Dispatch(kListFixed, &Component::FixedUpdate);
}
void SceneRuntime::DispatchUpdate() {
  Dispatch(kListUpdate, &Component::Update);
}
void SceneRuntime::DispatchLateUpdate() {
  Dispatch(kListLate, &Component::LateUpdate);
}

// Marks the target and queues its id; hooks and deletion wait for FlushDestroyed. Until then its
// enabled components still get their frame calls. A second request for a marked target is ignored.
void SceneRuntime::Destroy(Object* target, float delaySeconds) {
  if (target == nullptr) {
    return;
  }
  // The delay is stored negated, as the current game time isn't known here; TickDelayedDestroys
  // turns it into a time.
  if (delaySeconds > 0.0f) {
    m_delayed.push_back(DelayedDestroy{target->GetInstanceId(), -static_cast<double>(delaySeconds)});
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    if (object->m_destroying) {
      return;
    }
    MarkSubtreeDestroying(*object);
    m_destroyQueue.push_back(object->GetInstanceId());
    return;
  }
  auto* component = static_cast<Component*>(target);
  if (RuntimeIsTransform(*component)) {
    Destroy(&component->GetGameObject(), 0.0f);
    return;
  }
  if (component->m_destroying) {
    return;
  }
  component->m_destroying = true;
  m_destroyQueue.push_back(component->GetInstanceId());
}

// Marks the subtree at once, so a later Destroy of a child or component in it isn't queued
// separately.
void SceneRuntime::MarkSubtreeDestroying(GameObject& object) {
  object.m_destroying = true;
  for (Component* c : object.m_componentPointers) {
    c->m_destroying = true;
  }
  for (Transform* child : object.m_transform->GetChildren()) {
    MarkSubtreeDestroying(child->GetGameObject());
  }
}

void SceneRuntime::TickDelayedDestroys(double gameTime) {
  if (m_delayed.empty()) {
    return;
  }
  // A negative `when` is a delay not yet turned into a time: it was requested this frame.
  for (DelayedDestroy& d : m_delayed) {
    if (d.when < 0.0) {
      // Subtracting the negative adds the delay: 2 seconds, stored as -2 and first seen at game
      // time 10, comes due at 12.
      d.when = gameTime - d.when;
    }
  }
  std::vector<ObjectId> due;
  std::erase_if(m_delayed, [&](const DelayedDestroy& d) {
    if (d.when <= gameTime) {
      due.push_back(d.target);
      return true;
    }
    return false;
  });
  for (ObjectId id : due) {
    Destroy(ObjectRegistry::Resolve(id), 0.0f);
  }
}

void SceneRuntime::RemoveRoot(GameObject& object) {
  if (object.m_scene != nullptr) {
    std::erase(object.m_scene->m_roots, &object);
  }
}

// Works in three steps over the gathered ids: OnDisable for the whole subtree, then OnDestroy for
// the whole subtree, then unhooking and marking. The first OnDestroy therefore comes after the
// last OnDisable, and both go from parents to children. The objects are not freed here; the
// callers delete them.
void SceneRuntime::DestroyObjectNow(GameObject& root) {
  if (root.m_destroyed) {
    return;
  }
  // Gather the subtree first: hooks below may reparent or create objects.
  std::vector<ObjectId> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o->GetInstanceId());
    const auto& children = o->m_transform->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back(&(*it)->GetGameObject());
    }
  }
  for (ObjectId id : subtree) {
    auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (o == nullptr) {
      continue;
    }
    o->m_destroying = true;
    m_routines.StopAllOnObject(id);
    for (ObjectId cid : RuntimeComponentIds(*o)) {
      if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(cid))) {
        c->m_destroying = true;
        DisableComponent(*c);
      }
    }
    o->m_activeInHierarchy = false;
  }
  for (ObjectId id : subtree) {
    auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (o == nullptr) {
      continue;
    }
    for (ObjectId cid : RuntimeComponentIds(*o)) {
      auto* c = static_cast<Component*>(ObjectRegistry::Resolve(cid));
      if (c != nullptr && !c->m_destroyed) {
        // Set before OnDestroy, so a nested attempt to destroy or enable the component stops at
        // this flag.
        c->m_destroyed = true;
        UnregisterHooks(*c);
        // Catches routines that an OnDisable hook started after StopAllOnObject.
        m_routines.StopAllOf(*c);
        if (c->m_awoken) {
          c->OnDestroy();
        }
      }
    }
  }
  // Unhook the subtree from the hierarchy, then mark it for deletion.
  if (Transform* parent = root.m_transform->GetParent()) {
    parent->DetachChild(root.m_transform);
    root.m_transform->m_parent = nullptr;
  } else {
    // RemoveRoot needs m_scene, which is cleared only below.
    RemoveRoot(root);
  }
  for (ObjectId id : subtree) {
    if (auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) {
      o->m_destroyed = true;
      o->m_scene = nullptr;
    }
  }
  m_anyObjectDead = true;
}

// Moves the component's ownership from its object to m_deadComponents; the memory is freed when
// the caller clears that list. A component that never woke gets no OnDestroy.
void SceneRuntime::DestroyComponentNow(Component& component) {
  if (component.m_destroyed) {
    return;
  }
  DisableComponent(component);
  component.m_destroyed = true;
  UnregisterHooks(component);
  m_routines.StopAllOf(component);
  if (component.m_awoken) {
    component.OnDestroy();
  }
  GameObject& object = component.GetGameObject();
  if (std::unique_ptr<Component> owned = object.DetachComponent(&component)) {
    m_deadComponents.push_back(std::move(owned));
  }
}

// Destroy hooks may queue more targets, so the queue is drained until it stays empty. Compacting
// and deleting follow once, after the last of these hooks.
void SceneRuntime::FlushDestroyed() {
  while (!m_destroyQueue.empty()) {
    std::vector<ObjectId> queue;
    queue.swap(m_destroyQueue);
    for (ObjectId id : queue) {
      Object* target = ObjectRegistry::Resolve(id);
      if (target == nullptr) {
        continue;
      }
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(*object);
      } else {
        DestroyComponentNow(*static_cast<Component*>(target));
      }
    }
  }
  CompactLists();
  m_deadComponents.clear();
  if (m_anyObjectDead) {
    m_anyObjectDead = false;
    // Children are deleted with the rest; nothing reads the hierarchy of a dead tree any more.
    for (auto& object : m_objects) {
      if (object->m_destroyed) {
        object->m_transform->m_children.clear();
        object->m_transform->m_parent = nullptr;
      }
    }
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return o->m_destroyed; });
  }
}

// Does the work of Destroy and FlushDestroyed for one target within the call; targets already
// queued stay in the queue until the next flush.
void SceneRuntime::DestroyImmediate(Object* target) {
  if (target == nullptr) {
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    MarkSubtreeDestroying(*object);
    DestroyObjectNow(*object);
    CompactLists();
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) {
      if (o->m_destroyed) {
        o->m_transform->m_children.clear();
        o->m_transform->m_parent = nullptr;
      }
      return o->m_destroyed;
    });
    return;
  }
  auto* component = static_cast<Component*>(target);
  if (RuntimeIsTransform(*component)) {
    DestroyImmediate(&component->GetGameObject());
    return;
  }
  component->m_destroying = true;
  DestroyComponentNow(*component);
  CompactLists();
  m_deadComponents.clear();
}

// Only roots can move; a child goes with its root, so the call does nothing for it. A moved root
// goes to the end of the new scene's list.
void SceneRuntime::MoveRootToScene(GameObject& root, Scene* scene) {
  if (root.m_transform->GetParent() != nullptr || root.m_scene == scene) {
    return;
  }
  RemoveRoot(root);
  root.m_scene = scene;
  if (scene != nullptr) {
    scene->m_roots.push_back(&root);
  }
}

void SceneRuntime::DestroySceneObjects(Scene* scene) {
  if (scene == nullptr) {
    return;
  }
  std::vector<GameObject*> roots = scene->m_roots;
  for (GameObject* root : roots) {
    Destroy(root, 0.0f);
  }
}

// Calls the hook on components enabled at that moment, so one switched off by an earlier hook is
// passed over. Unlike Dispatch it doesn't wait for Start, and components created during the
// broadcast are left out.
template <typename... Args>
void SceneRuntime::BroadcastToActive(void (Component::*hook)(Args...), Args... args) {
  // Ids first: a hook may create or destroy components.
  std::vector<ObjectId> ids;
  for (const auto& o : m_objects) {
    if (!o->m_destroyed && o->m_activeInHierarchy) {
      for (Component* c : o->m_componentPointers) {
        ids.push_back(c->GetInstanceId());
      }
    }
  }
  for (ObjectId id : ids) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (c != nullptr && c->m_enabledInHierarchy) {
      (c->*hook)(args...);
    }
  }
}

void SceneRuntime::BroadcastApplicationPause(bool paused) {
  BroadcastToActive<bool>(&Component::OnApplicationPause, paused);
}

void SceneRuntime::BroadcastApplicationFocus(bool focused) {
  BroadcastToActive<bool>(&Component::OnApplicationFocus, focused);
}

void SceneRuntime::BroadcastApplicationQuit() {
  BroadcastToActive<>(&Component::OnApplicationQuit);
}

void SceneRuntime::DestroyAll() {
  // Destroy hooks can create objects, so each pass collects the roots anew, up to eight times.
  for (int pass = 0; pass < 8 && !m_objects.empty(); ++pass) {
    std::vector<GameObject*> roots;
    for (auto& o : m_objects) {
      if (o->m_transform->GetParent() == nullptr && !o->m_destroyed) {
        roots.push_back(o.get());
      }
    }
    for (GameObject* root : roots) {
      Destroy(root, 0.0f);
    }
    FlushDestroyed();
  }
  // Objects made by destroy hooks of the last pass are deleted without hooks.
  for (auto& o : m_objects) {
    o->m_transform->m_children.clear();
    o->m_transform->m_parent = nullptr;
  }
  m_objects.clear();
  m_routines.StopAll();
  m_delayed.clear();
  m_pendingStart.clear();
  // The lists hold raw pointers to components that no longer exist, so they are emptied, not
  // compacted.
  for (auto& list : m_lists) {
    list.clear();
  }
}

// The caster returns non-null for a component that matches; its result serves only as a test.
// Disabled components count too, and so do objects marked for destruction but not yet flushed.
Component* SceneRuntime::FindComponentOfType(void* (*caster)(Component*), bool includeInactive) const {
  for (const auto& o : m_objects) {
    if (o->m_destroyed || (!includeInactive && !o->m_activeInHierarchy)) {
      continue;
    }
    for (Component* c : o->m_componentPointers) {
      if (caster(c) != nullptr) {
        return c;
      }
    }
  }
  return nullptr;
}

void SceneRuntime::FindComponentsOfType(void* (*caster)(Component*), bool includeInactive,
                                        std::vector<Component*>& out) const {
  for (const auto& o : m_objects) {
    if (o->m_destroyed || (!includeInactive && !o->m_activeInHierarchy)) {
      continue;
    }
    for (Component* c : o->m_componentPointers) {
      if (caster(c) != nullptr) {
        out.push_back(c);
      }
    }
  }
}

// Scans in creation order, so the oldest of several active objects with the same name wins.
// Inactive objects aren't found.
GameObject* SceneRuntime::FindObjectByName(std::string_view name) const {
  for (const auto& o : m_objects) {
    if (!o->m_destroyed && o->m_activeInHierarchy && o->m_name == name) {
      return o.get();
    }
  }
  return nullptr;
}

GameObject* SceneRuntime::FindObjectWithTag(std::string_view tag) const {
  for (const auto& o : m_objects) {
    if (!o->m_destroyed && o->m_activeInHierarchy && o->m_tag == tag) {
      return o.get();
    }
  }
  return nullptr;
}

// Appends matches to `out` in creation order and leaves its earlier content in place.
void SceneRuntime::FindObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : m_objects) {
    if (!o->m_destroyed && o->m_activeInHierarchy && o->m_tag == tag) {
      out.push_back(o.get());
    }
  }
}

}  // namespace engine
