/*
 * Lends out pre-made copies and takes them back, tracking each slot in three parallel vectors: the
 * object, whether it is lent, and its generation. Init has to run before AcquireObject, which
 * stamps the slot's generation into the handle. Giving a copy back raises that generation, and
 * IsCurrentLending compares the two, so older handles stop matching. Scene changes and level
 * unloads both end in FreeAllObjects.
 */
#include "helper_kit/ObjectPool.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"

namespace helperkit {

PF_DEFINE_COMPONENT(ObjectPool) {
  type.Field("m_prefab", &ObjectPool::m_prefab);
  type.Field("m_capacity", &ObjectPool::m_capacity);
}

// Makes no copies; Init must be called separately, and after this. Were the flag reset after Init
// had run, another Init would append a second set of copies to m_objects.
void ObjectPool::Awake() {
  KitAssert::Check(m_prefab != nullptr, "a pool needs a template");
  m_initialized = false;
}

void ObjectPool::Init() {
  KitAssert::Check(!m_initialized);
  if (m_initialized) {
    return;
  }
  const engine::GameObject* prototype = m_prefab ? m_prefab->Root() : nullptr;
  if (prototype == nullptr) {
    engine::Log::Error("ObjectPool has no template");
  } else {
    // The defaults come from the template, not from a copy, because a copy's own rotation and
    // scale are overwritten at each lending.
    m_prefabDefaultRotation = prototype->GetTransform().GetLocalRotation();
    m_prefabDefaultScale = prototype->GetTransform().GetLocalScale();
    const int count = m_capacity > 0 ? m_capacity : 0;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* copy = engine::Instantiate(*m_prefab, &GetTransform());
      copy->SetActive(false);
      m_objects.emplace_back(copy);
    }
  }
  // Sized by the copies actually made, not by m_capacity, so the three vectors share their indices
  // even when the template is missing and all are empty.
  m_objectsInUse.assign(m_objects.size(), false);
  // From 1, so a handle nobody filled in (generation 0) never matches a lending.
  m_generations.assign(m_objects.size(), 1);
  engine::SceneManager::Get().ActiveSceneChanged().Add(
      this, [this](engine::Scene* current, engine::Scene* next) { OnActiveSceneChanged(current, next); });
  EventManager::AddListener(this, LoadingScenePrefabEvent::ID);
  // Set even without a template: the pool then counts as initialized but is empty, and each
  // AcquireObject ends in the capacity warning.
  m_initialized = true;
}

ObjectHandle ObjectPool::AcquireObject(const engine::Vector3& position,
                                       const std::optional<engine::Quaternion>& rotation,
                                       const std::optional<engine::Vector3>& scale) {
  KitAssert::Check(m_initialized);
  ObjectHandle handle;
  // The pool is filled in even when nothing can be lent; the index of -1 is what marks such a
  // handle as neither valid nor pooled.
  handle.pool = this;
  handle.indexInPool = -1;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    engine::GameObject* copy = m_objects[i].Get();
    if (m_objectsInUse[i] || copy == nullptr) {
      continue;  // lent, or destroyed by someone else
    }
    m_objectsInUse[i] = true;
    copy->SetActive(true);
    engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation.value_or(m_prefabDefaultRotation));
    transform.SetLocalScale(scale.value_or(m_prefabDefaultScale));
    handle.obj = copy;
    handle.indexInPool = static_cast<int>(i);
    handle.generation = m_generations[i];
    return handle;
  }
  engine::Log::Warning(
      engine::StrCat("ObjectPool ", GetGameObject().GetName(), " capacity ", m_capacity, " reached!"));
  return handle;
}

// IsInUse also checks the range, so it must pass before the index is used. Example: slot 3 is lent
// under generation 1, freed (now 2) and lent again under 2; the first handle still carries 1 and
// is refused, although the slot is in use and holds the same object.
bool ObjectPool::IsCurrentLending(const ObjectHandle& handle) const {
  if (handle.pool.Get() != this || !IsInUse(handle.indexInPool)) {
    return false;
  }
  const auto i = static_cast<size_t>(handle.indexInPool);
  return m_generations[i] == handle.generation && m_objects[i] == handle.obj;
}

void ObjectPool::FreeObject(const ObjectHandle& handle) {
  KitAssert::Check(handle.indexInPool >= 0 && handle.indexInPool < m_capacity);
  if (!IsCurrentLending(handle)) {
    return;  // another pool's, out of range, or stale: the copy is free or lent to someone else since
  }
  const auto i = static_cast<size_t>(handle.indexInPool);
  if (engine::GameObject* copy = m_objects[i].Get()) {
    copy->SetActive(false);
  }
  m_objectsInUse[i] = false;
  ++m_generations[i];
}

void ObjectPool::FreeAllObjects() {
  for (size_t i = 0; i < m_objects.size(); ++i) {
    if (engine::GameObject* copy = m_objects[i].Get()) {
      copy->SetActive(false);
    }
    // Only lent slots get a new generation; a free slot's was already raised when its last lending
    // ended.
    if (m_objectsInUse[i]) {
      m_objectsInUse[i] = false;
      ++m_generations[i];
    }
  }
}

bool ObjectPool::IsInUse(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_objectsInUse.size() &&
         m_objectsInUse[static_cast<size_t>(index)];
}

engine::GameObject* ObjectPool::GetPooledObject(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_objects.size()) {
    return nullptr;
  }
  return m_objects[static_cast<size_t>(index)].Get();
}

void ObjectPool::OnActiveSceneChanged(engine::Scene* /*current*/, engine::Scene* /*next*/) {
  // May follow a level unload that has already freed everything; the second pass then finds no
  // lent slot and changes no generation.
  FreeAllObjects();
}

void ObjectPool::OnEvent(const BaseEvent& baseEvent) {
  if (baseEvent.id != LoadingScenePrefabEvent::ID) {
    return;
  }
  // The cast relies on the id test above. The event with newSceneLoaded true is ignored, so copies
  // lent before it arrives stay lent.
  if (!static_cast<const LoadingScenePrefabEvent&>(baseEvent).newSceneLoaded) {
    FreeAllObjects();
  }
}

}  // namespace helperkit
