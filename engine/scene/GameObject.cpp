/*
 * Builds game objects, manages their component lists, searches the hierarchy and copies or
 * destroys live trees. An object that holds a runtime is live and passes activation and added
 * components on to it; one without a runtime is a prototype that just stores its state. Component
 * searches run through WalkScope, which picks the objects, while a caster function picks the
 * components on them. Creating and instantiating keep one order: build the object or tree, fill
 * it, then call RunCreationHooks, so hooks meet finished objects.
 */
#include "engine/scene/GameObject.h"

#include "engine/content/TypeInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"

namespace engine {

GameObject::GameObject(std::string name, SceneRuntime* runtime, const TypeInfo* transformType)
    : m_name(std::move(name)), m_runtime(runtime) {
  std::unique_ptr<Component> transform;
  if (transformType != nullptr && transformType->IsA(Transform::StaticType())) {
    transform = Component::CreateOfType(*transformType);
  }
  if (!transform) {
    transform = std::make_unique<Transform>();
  }
  // The cast holds because the transform came either from a type that passed the IsA check or from
  // make_unique. Attaching it to the still empty lists puts it first, which GetComponents promises
  // and the destructor relies on to free it last.
  m_transform = static_cast<Transform*>(transform.get());
  AttachComponent(std::move(transform));
}

GameObject::~GameObject() {
  // Components go in reverse order of creation, the transform last.
  while (!m_components.empty()) {
    m_components.pop_back();
  }
}

GameObject* GameObject::Create(std::string name) {
  SceneManager& scenes = SceneManager::Get();
  GameObject* object = scenes.Runtime().NewObject(std::move(name), scenes.GetActiveScene());
  scenes.Runtime().RunCreationHooks(*object);
  return object;
}

GameObject* GameObject::Create(std::string name, const TypeInfo& transformType, Transform* parent) {
  SceneManager& scenes = SceneManager::Get();
  if (parent != nullptr && parent->GetGameObject().IsPrototype()) {
    Log::Error("GameObject::Create: the parent must be a live object");
    parent = nullptr;
  }
  GameObject* object =
      scenes.Runtime().NewObjectUnder(std::move(name), parent, scenes.GetActiveScene(), transformType);
  scenes.Runtime().RunCreationHooks(*object);
  return object;
}

std::unique_ptr<GameObject> GameObject::CreatePrototype(std::string name, const TypeInfo* transformType) {
  // The constructor is private, out of reach of std::make_unique. The null runtime is what makes
  // IsPrototype true.
  return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr, transformType));
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  m_layer = layer;
}

void GameObject::SetActive(bool active) {
  if (m_runtime != nullptr) {
    m_runtime->SetActive(*this, active);
  } else {
    // A prototype flips its own switch and nothing else: m_activeInHierarchy is not updated here,
    // so searches on prototypes read the switches instead.
    m_activeSelf = active;
  }
}

Scene* GameObject::GetScene() const {
  // Climbing on each call lets a whole subtree change scene with one write to its root.
  const Transform* t = m_transform;
  while (t->GetParent() != nullptr) {
    t = t->GetParent();
  }
  return t->GetGameObject().m_scene;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Both lists must hold the same components in the same order: m_components owns them,
  // m_componentPointers is what searches and GetComponents read.
  raw->m_gameObject = this;
  m_componentPointers.push_back(raw);
  m_components.push_back(std::move(component));
  return raw;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
  for (size_t i = 0; i < m_components.size(); ++i) {
    if (m_components[i].get() == component) {
      // Ownership moves out before the erase, which would otherwise delete the component. The
      // detached component's m_gameObject still points here.
      std::unique_ptr<Component> owned = std::move(m_components[i]);
      m_components.erase(m_components.begin() + static_cast<std::ptrdiff_t>(i));
      std::erase(m_componentPointers, component);
      return owned;
    }
  }
  return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (type.IsA(Transform::StaticType())) {
    Log::Error("AddComponent: an object has exactly one transform");
    return nullptr;
  }
  std::unique_ptr<Component> component = Component::CreateOfType(type);
  if (!component) {
    Log::Error("AddComponent: cannot create a component of type " + type.Name());
    return nullptr;
  }
  Component* raw = AttachComponent(std::move(component));
  // The component is attached first, so the runtime receives it with its object already set. On a
  // prototype it is simply stored.
  if (m_runtime != nullptr) {
    m_runtime->OnComponentAdded(*raw);
  }
  return raw;
}

namespace {

// Live objects use their hierarchy state; template objects their own switches up the tree.
bool GameObjectCountsAsActive(const GameObject& object) {
  if (!object.IsPrototype()) {
    if (object.IsActiveInHierarchy()) {
      return true;
    }
    // A tree wakes parents first, so while it is being activated the switched-on objects below
    // the one waking are not marked yet; they count as active all the same (a parent's Awake
    // finds its children's components, as it will once the activation is over).
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
      // With A marked active, B below it and C below B both switched on but unmarked, asking for C
      // climbs C, B, A and returns true; with B switched off it stops at B and returns false.
      const GameObject& step = t->GetGameObject();
      if (step.IsActiveInHierarchy()) {
        return true;
      }
      if (!step.IsActiveSelf()) {
        return false;
      }
    }
    return false;
  }
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    if (!t->GetGameObject().IsActiveSelf()) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool GameObject::CountsAsActive() const {
  return GameObjectCountsAsActive(*this);
}

bool GameObject::WalkScope(SearchScope scope, bool includeInactive, bool (*visit)(const GameObject&, void*),
                           void* context) const {
  switch (scope) {
    case SearchScope::Self:
      // Self ignores includeInactive: asking an object directly works while it is inactive.
      return visit(*this, context);
    case SearchScope::SelfAndAncestors:
      for (const Transform* t = m_transform; t != nullptr; t = t->GetParent()) {
        const GameObject& object = t->GetGameObject();
        // An inactive ancestor is skipped but is no barrier: the climb goes on to the parents
        // above it.
        if ((includeInactive || GameObjectCountsAsActive(object)) && visit(object, context)) {
          return true;
        }
      }
      return false;
    case SearchScope::SelfAndDescendants: {
      std::vector<const GameObject*> stack{this};
      while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole subtree, as nothing below an
        // inactive object can be active.
        if (!includeInactive && !GameObjectCountsAsActive(*object)) {
          continue;
        }
        if (visit(*object, context)) {
          return true;
        }
        const auto& children = object->m_transform->GetChildren();
        // Pushed in reverse so the first child is popped first: for children A, B the stack gets
        // B, then A, and A's whole subtree is visited before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          stack.push_back(&(*it)->GetGameObject());
        }
      }
      return false;
    }
  }
  return false;
}

void* GameObject::FindComponent(Caster caster, SearchScope scope, bool includeInactive) const {
  struct Search {
    Caster caster;
    void* found = nullptr;
  } search{caster};
  WalkScope(
      scope, includeInactive,
      [](const GameObject& object, void* context) {
        auto* s = static_cast<Search*>(context);
        for (Component* c : object.m_componentPointers) {
          // The caster's result is kept rather than c, because a cast to an interface can yield a
          // different address. A failed cast stores null, so a search without a match returns
          // null.
          if ((s->found = s->caster(c)) != nullptr) {
            return true;
          }
        }
        return false;
      },
      &search);
  return search.found;
}

void GameObject::CollectComponents(Caster caster, SearchScope scope, bool includeInactive, Appender append,
                                   void* list) const {
  struct Collect {
    Caster caster;
    Appender append;
    void* list;
  } collect{caster, append, list};
  WalkScope(
      scope, includeInactive,
      [](const GameObject& object, void* context) {
        auto* s = static_cast<Collect*>(context);
        for (Component* c : object.m_componentPointers) {
          if (void* typed = s->caster(c)) {
            // The caster and append must be made for the same T, since the pointer passes between
            // them as void*.
            s->append(s->list, typed);
          }
        }
        return false;
      },
      &collect);
}

GameObject* Instantiate(const Template& original, Transform* parent) {
  return Instantiate(*original.Root(), parent);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Instantiate(*original.Root(), position, rotation, parent);
}

namespace {

GameObject* InstantiateTree(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
  SceneManager& scenes = SceneManager::Get();
  SceneRuntime& runtime = scenes.Runtime();
  Scene* scene = scenes.GetActiveScene();
  if (parent != nullptr && parent->GetGameObject().IsPrototype()) {
    Log::Error("Instantiate: the parent must be a live object");
    parent = nullptr;
  }
  ObjectCloner::MakeObject make = [&](std::string name, Transform* under, const TypeInfo& transformType) {
    return runtime.NewObjectUnder(std::move(name), under, scene, transformType);
  };
  GameObject* root = ObjectCloner::Clone(original, parent, make);
  // Only the root gets the suffix; objects below keep their names.
  root->SetName(original.GetName() + "(Clone)");
  Transform& t = root->GetTransform();
  if (position != nullptr) {
    t.SetPositionAndRotation(*position, *rotation);
  } else if (!original.IsPrototype() && parent == nullptr) {
    // A copy of a live object starts where the original is in the world.
    t.SetPositionAndRotation(original.GetTransform().GetPosition(), original.GetTransform().GetRotation());
    // The copy has no parent, so its local scale must take on the scale the original's ancestors
    // gave it: local scale 1 under a parent scaled by 2 becomes 2.
    t.SetLocalScale(original.GetTransform().GetLossyScale());
  }
  // Hooks run last so an Awake sees the final name and placement.
  runtime.RunCreationHooks(*root);
  return root;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return InstantiateTree(original, parent, &position, &rotation);
}

namespace {

// Answers for a component through the object that owns it. Null tells Destroy and DestroyImmediate
// to refuse the target, because no runtime manages a prototype.
SceneRuntime* GameObjectRuntimeOf(Object* target) {
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    return object->IsPrototype() ? nullptr : &SceneManager::Get().Runtime();
  }
  if (auto* component = dynamic_cast<Component*>(target)) {
    return component->GetGameObject().IsPrototype() ? nullptr : &SceneManager::Get().Runtime();
  }
  return nullptr;
}

}  // namespace

void Destroy(Object* target, float delaySeconds) {
  if (target == nullptr) {
    return;
  }
  SceneRuntime* runtime = GameObjectRuntimeOf(target);
  if (runtime == nullptr) {
    Log::Error("Destroy: template objects cannot be destroyed");
    return;
  }
  runtime->Destroy(target, delaySeconds);
}

void DestroyImmediate(Object* target) {
  if (target == nullptr) {
    return;
  }
  SceneRuntime* runtime = GameObjectRuntimeOf(target);
  if (runtime == nullptr) {
    Log::Error("DestroyImmediate: template objects cannot be destroyed");
    return;
  }
  runtime->DestroyImmediate(target);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->IsPrototype()) {
    return;
  }
  // Only a root carries a scene, so a child has none of its own to change; the subtree follows the
  // root because GetScene climbs to it.
  if (object->GetTransform().GetParent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  SceneManager& scenes = SceneManager::Get();
  scenes.Runtime().MoveRootToScene(*object, scenes.GetPersistentScene());
}

}  // namespace engine
