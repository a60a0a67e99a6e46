#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class SceneRuntime;
class Template;
class Transform;
class TypeInfo;
struct Vector3;
struct Quaternion;

/// Where a component search looks.
enum class SearchScope : uint8_t { Self, SelfAndDescendants, SelfAndAncestors };

/// A node of the scene: a name, a tag, a layer, an active switch, a transform and components.
/// Live objects belong to the engine and are made with `GameObject::Create` or `Instantiate`;
/// prototype objects belong to a template and never run hooks. Never delete one yourself: use
/// `Destroy`, which takes effect at the end of the frame. Main thread only.
class GameObject final : public Object {
 public:
  /// A new empty live object at the origin, a root of the active scene, active.
  static GameObject* Create(std::string name = "GameObject");
  /// A new live object whose transform is of `transformType` (a Transform or a type derived from
  /// it, such as RectTransform; anything else gives a plain Transform), made under `parent` with
  /// local placement (null: a root of the active scene). Its creation hooks run when it is
  /// active in the hierarchy.
  static GameObject* Create(std::string name, const TypeInfo& transformType, Transform* parent = nullptr);
  /// A new prototype object (for templates): owned by the caller, no scene, no hooks.
  static std::unique_ptr<GameObject> CreatePrototype(std::string name,
                                                     const TypeInfo* transformType = nullptr);
  ~GameObject() override;

  const std::string& GetName() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& GetTag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  /// Layer index 0-31.
  int GetLayer() const { return m_layer; }
  void SetLayer(int layer);

  /// The object's own switch.
  bool IsActiveSelf() const { return m_activeSelf; }
  /// Active, and every ancestor active too.
  bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
  /// Whether searches that skip inactive objects see this one: active in the hierarchy, or
  /// switched on below an object that is waking right now (a tree wakes parents first, so a
  /// parent's Awake sees the children that wake after it). Template objects: their own switches
  /// up the tree.
  bool CountsAsActive() const;
  /// Activating runs Awake/OnEnable of components that become active; deactivating runs
  /// OnDisable and stops the routines of every object that stops being active.
  void SetActive(bool active);

  Transform& GetTransform() const { return *m_transform; }
  /// The scene of this object's root; nullptr for prototypes.
  Scene* GetScene() const;
  bool IsPrototype() const { return m_runtime == nullptr; }
  /// Destroy was called on this object (or an ancestor) this frame.
  bool IsDestroying() const { return m_destroying; }

  /// Adds a component of type T (Awake and OnEnable run at once when the object is active).
  template <typename T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  /// Adds a component of a reflected type; nullptr (with an error) for abstract or unknown types.
  Component* AddComponent(const TypeInfo& type);

  /// First component (in order) that is a T; nullptr if none. T may be an interface.
  template <typename T>
  T* GetComponent() const {
    return static_cast<T*>(FindComponent(&CastTo<T>, SearchScope::Self, true));
  }
  /// Depth-first, pre-order search of this object and its descendants; inactive objects only
  /// when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindComponent(&CastTo<T>, SearchScope::SelfAndDescendants, includeInactive));
  }
  /// This object, then its parent, and so on up.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(FindComponent(&CastTo<T>, SearchScope::SelfAndAncestors, includeInactive));
  }
  /// Every matching component, in search order, appended to `out`.
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    CollectComponents(&CastTo<T>, SearchScope::Self, true, &AppendTo<T>, &out);
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    CollectComponents(&CastTo<T>, SearchScope::SelfAndDescendants, includeInactive, &AppendTo<T>, &out);
  }
  template <typename T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
    CollectComponents(&CastTo<T>, SearchScope::SelfAndAncestors, includeInactive, &AppendTo<T>, &out);
  }

  /// Every component, the transform first.
  const std::vector<Component*>& GetComponents() const { return m_componentPointers; }

  using Caster = void* (*)(Component*);
  using Appender = void (*)(void* list, void* item);
  Component* FindComponentRaw(Caster caster, SearchScope scope, bool includeInactive) const {
    return static_cast<Component*>(FindComponent(caster, scope, includeInactive));
  }

 private:
  friend class SceneRuntime;
  friend class ObjectCloner;
  friend class Transform;
  friend class Component;

  GameObject(std::string name, SceneRuntime* runtime, const TypeInfo* transformType);

  template <typename T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  template <typename T>
  static void AppendTo(void* list, void* item) {
    static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(item));
  }
  void* FindComponent(Caster caster, SearchScope scope, bool includeInactive) const;
  /// Calls `visit` on each object of the scope in search order until it returns true.
  bool WalkScope(SearchScope scope, bool includeInactive, bool (*visit)(const GameObject&, void*),
                 void* context) const;
  void CollectComponents(Caster caster, SearchScope scope, bool includeInactive, Appender append,
                         void* list) const;
  Component* AttachComponent(std::unique_ptr<Component> component);
  /// Removes a component from this object and hands it to the caller (for deferred deletion).
  std::unique_ptr<Component> DetachComponent(Component* component);

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_destroying = false;
  bool m_destroyed = false;
  SceneRuntime* m_runtime = nullptr;
  Scene* m_scene = nullptr;  // set on roots; children read their root's
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<Component*> m_componentPointers;
};

/// Copies a template's prototype tree into the active scene (or under `parent`), runs the
/// creation hooks of the copy, and returns its root, named after the template with "(Clone)".
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies a live object's tree the same way (references into the tree point at the copies).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Marks an object (with its subtree) or a component for destruction at the end of this frame,
/// or after `delaySeconds` of game time. The target stays usable until then. Destroying a
/// Transform destroys its object. Null is ignored.
void Destroy(Object* target, float delaySeconds = 0.0f);
/// Destroys at once, running OnDisable/OnDestroy now. Only for code that owns the object's whole
/// life (tools, tests, pools being torn down); never from inside a hook of the object itself.
void DestroyImmediate(Object* target);
/// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <typename T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/scene/Transform.h"
