/*
 * Registers the authored list, which Awake then walks to activate its objects.
 */
#include "helper_kit/DevelopmentObjects.h"

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Application.h"

namespace helperkit {

PF_DEFINE_COMPONENT(DevelopmentObjects) {
  type.Field("m_objects", &DevelopmentObjects::m_objects);
}

void DevelopmentObjects::Awake() {
  if (!engine::Application::IsDebugBuild()) {
    return;
  }
  for (const engine::Ref<engine::GameObject>& ref : m_objects) {
    // An entry left empty, or whose object is gone, gives null and is skipped.
    if (engine::GameObject* object = ref.Get()) {
      object->SetActive(true);
    }
  }
}

}  // namespace helperkit
