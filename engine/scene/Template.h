#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/DeferredAsset.h"

namespace engine {

class GameObject;

/// An object tree loaded from content (or built in code), used as the original for Instantiate.
/// Its objects are prototypes: they have components and fields but never run hooks and are in
/// no scene. The template's name is its root object's name.
///
/// A template referenced from another asset's field may be *pending* (see DeferredAsset and
/// AssetDatabase::SetDeferredTemplates): its file is read and built the first time anything
/// reads it (Root, GetName, GetComponent, ObjectCount). A pending template whose database is
/// gone, or whose file cannot be built, reads as empty.
///
/// Files of templates are read by TemplateLoader, which registers itself with the asset
/// database as the format of JSON files without a "type".
class Template final : public DeferredAsset {
 public:
  Template();
  ~Template() override;

  /// The root prototype, or null for a template that failed to load.
  GameObject* Root() const {
    EnsureBuilt();
    return m_root;
  }
  /// The root's name ("" when empty).
  const std::string& GetName() const;
  /// A component on the root prototype (its authored values; not a live instance).
  template <typename T>
  T* GetComponent() const;

  /// Takes ownership of a prototype object; the first one added becomes the root unless
  /// SetRoot says otherwise.
  GameObject* Own(std::unique_ptr<GameObject> object);
  void SetRoot(GameObject* root) {
    EnsureBuilt();
    m_root = root;
  }
  size_t ObjectCount() const {
    EnsureBuilt();
    return m_objects.size();
  }

 private:
  std::vector<std::unique_ptr<GameObject>> m_objects;
  GameObject* m_root = nullptr;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
T* Template::GetComponent() const {
  GameObject* root = Root();
  return root != nullptr ? root->GetComponent<T>() : nullptr;
}

}  // namespace engine
