/*
 * Awake hands the whole game object, not just this component, to Destroy without reading the
 * registered flag.
 */
#include "helper_kit/effects/OnlyActiveInDebug.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

PF_DEFINE_COMPONENT(OnlyActiveInDebug) {
  type.Field("m_notInEditor", &OnlyActiveInDebug::m_notInEditor);
}

void OnlyActiveInDebug::Awake() {
  engine::Destroy(&GetGameObject());
}

}  // namespace helperkit
