#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class TemplateCheck;

/// Base of every scene component. A component lives on exactly one game object, from its
/// creation by the engine (AddComponent, Instantiate or content) until it is destroyed.
///
/// Hooks, all called on the main thread by the engine only (never call them yourself, and never
/// call the base versions):
/// - `Awake`: once, when the component first exists on an object that is active in the hierarchy
///   (inside Instantiate, parents before children, each component's Awake then its OnEnable).
/// - `OnEnable` / `OnDisable`: whenever the component becomes active and enabled / stops being so.
/// - `Start`: once, before the first FixedUpdate, Update or LateUpdate of an enabled component.
/// - `FixedUpdate` (each physics step), `Update` (each frame), `LateUpdate` (after every Update):
///   only while active and enabled.
/// - `OnDestroy`: at the end of the frame in which the component or its object was destroyed,
///   after OnDisable; references to it still resolve during this hook.
/// - Collision and trigger hooks: after the physics step, also for disabled components.
/// - Application pause, focus and quit: to every active component.
class Component : public Object {
  PF_COMPONENT_ROOT(Component)

 public:
  Component();
  ~Component() override;

  /// The object this component sits on. Valid for the component's whole life.
  GameObject& GetGameObject() const { return *m_gameObject; }
  Transform& GetTransform() const;
  /// The object's name.
  const std::string& GetName() const;

  /// The component's own switch. A disabled component gets no per-frame hooks.
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object is active in the hierarchy (the component's hooks run).
  bool IsActiveAndEnabled() const { return m_enabledInHierarchy; }
  /// Whether Destroy was called on the component or its object this frame.
  bool IsDestroying() const { return m_destroying; }

  /// Looks up a component on this component's object (see GameObject).
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  /// Starts a routine owned by this component's object: it runs at once up to its first wait.
  /// Routines stop when the object is destroyed or deactivated (not when only this component is
  /// disabled). Starting one on an inactive object logs an error and does nothing.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  /// Stops every routine this component started.
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Content checks, not a run-time hook: the content loader calls it on each component of a
  /// template it has just built, to report (TemplateCheck::Problem) what would fail when the game
  /// uses this component although every field read well. The tree is made of prototypes, with
  /// references resolved: look around, change nothing.
  virtual void CheckContent(TemplateCheck& /*check*/) const {}

  /// A default component of `type`; null for abstract types and types of another kind.
  static std::unique_ptr<Component> CreateOfType(const TypeInfo& type);

  /// How component types register (see TypeBuilder): field owners are Component pointers, and
  /// each type records the hooks it overrides (only those sit in the hook lists; physics calls
  /// only collision and trigger hooks that are overridden) and, when it can be made, its factory.
  using ReflectRoot = Component;
  static constexpr TypeKind kReflectKind = TypeKind::Component;
  template <typename T>
  static void DescribeReflected(TypeInfo& info);

 private:
  friend class GameObject;
  friend class SceneRuntime;
  friend class ObjectCloner;

  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledInHierarchy = false;
  bool m_destroying = false;
  bool m_destroyed = false;
  bool m_pendingStart = false;
  uint32_t m_listSlots[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};  // places in the runtime's hook lists
};

}  // namespace engine

namespace engine {

template <typename T>
void Component::DescribeReflected(TypeInfo& info) {
  uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
    hooks |= kHookFixedUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
    hooks |= kHookUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
    hooks |= kHookLateUpdate;
  }
  using CollisionHook = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) {
    hooks |= kHookCollision;
  }
  using TriggerHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) {
    hooks |= kHookTrigger;
  }
  info.SetHooks(hooks);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.SetFactories([]() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, nullptr);
  }
}

}  // namespace engine

// Reference fields of reflected types read and write through this codec.
#include "engine/scene/RefFieldCodec.h"
// Component's lookup templates need GameObject; GameObject.h defines them after itself.
#include "engine/scene/GameObject.h"
