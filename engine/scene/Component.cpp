/*
 * Connects a component to its game object and, through it, to the scene runtime. Enabling and
 * coroutines are passed to the runtime when there is one; template objects have none, so there
 * each call falls back to a plain flag, an error or nothing.
 */
#include "engine/scene/Component.h"

#include "engine/content/TypeInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// Registers the root type once, on the first call; the static keeps later calls from adding it
// again.
const TypeInfo& Component::StaticType() {
  static const TypeInfo* info = [] {
    auto* type = new TypeInfo("Component", TypeKind::Component, nullptr);  // lives for the process
    TypeRegistry::Get().Add(*type);
    return type;
  }();
  return *info;
}

std::unique_ptr<Component> Component::CreateOfType(const TypeInfo& type) {
  TypeInfo::ComponentFactory make = type.GetComponentFactory();
  return make != nullptr ? make() : nullptr;
}

Component::Component() = default;
Component::~Component() = default;

// Needs m_gameObject set, which it is not yet in a constructor.
Transform& Component::GetTransform() const {
  return m_gameObject->GetTransform();
}

const std::string& Component::GetName() const {
  return m_gameObject->GetName();
}

void Component::SetEnabled(bool enabled) {
  if (m_gameObject != nullptr && m_gameObject->m_runtime != nullptr) {
    m_gameObject->m_runtime->SetEnabled(*this, enabled);
  } else {
    // Without a runtime only the flag changes, and no hook runs.
    m_enabled = enabled;
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (m_gameObject == nullptr || m_gameObject->m_runtime == nullptr) {
    Log::Error("Coroutine couldn't be started on a template object");
    // The caller gets an empty handle, and the routine is dropped without running.
    return {};
  }
  if (!m_gameObject->IsActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + m_gameObject->GetName() +
               "' is inactive");
    return {};
  }
  return m_gameObject->m_runtime->Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (m_gameObject != nullptr && m_gameObject->m_runtime != nullptr) {
    m_gameObject->m_runtime->Routines().Stop(handle);
  }
}

void Component::StopAllCoroutines() {
  if (m_gameObject != nullptr && m_gameObject->m_runtime != nullptr) {
    m_gameObject->m_runtime->Routines().StopAllOf(*this);
  }
}

}  // namespace engine
