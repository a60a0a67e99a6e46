/*
 * Awake hands the whole game object, not just this component, to Destroy.
 */
#include "helper_kit/effects/OnlyActiveInEditor.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

PF_DEFINE_COMPONENT(OnlyActiveInEditor) {}

void OnlyActiveInEditor::Awake() {
  engine::Destroy(&GetGameObject());
}

}  // namespace helperkit
