#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace pratfall {

/// The first component of type T on the root objects (the root's children) of a scene template,
/// in order, or null. Reads the template only; nothing is instantiated.
template <typename T>
const T* FindSceneRootComponent(const engine::Template& scene) {
  const engine::GameObject* root = scene.Root();
  if (root == nullptr) {
    return nullptr;
  }
  const engine::Transform& t = root->GetTransform();
  for (int i = 0; i < t.GetChildCount(); ++i) {
    if (const T* found = t.GetChild(i)->GetGameObject().GetComponent<T>()) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace pratfall
