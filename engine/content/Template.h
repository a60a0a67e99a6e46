#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AssetDatabase;
class GameObject;

/// An object tree loaded from content (or built in code), used as the original for Instantiate.
/// Its objects are prototypes: they have components and fields but never run hooks and are in
/// no scene. The template's name is its root object's name.
///
/// A template referenced from another asset's field may be *pending* (see
/// AssetDatabase::SetDeferredTemplates): it exists under its path at once, and its file is read
/// and built the first time anything reads it (Root, GetName, GetComponent, ObjectCount). A
/// pending template whose database is gone, or whose file cannot be built, reads as empty.
class Template final : public Asset {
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

  /// Whether the file is still waiting to be read on first use (reading this builds nothing).
  bool IsPending() const { return m_pendingIn != nullptr; }

 private:
  friend class AssetDatabase;

  void EnsureBuilt() const {
    if (m_pendingIn != nullptr) [[unlikely]] {
      BuildPending();
    }
  }
  void BuildPending() const;

  std::vector<std::unique_ptr<GameObject>> m_objects;
  GameObject* m_root = nullptr;
  // The database that builds this template on first use; it clears the pointer when it goes.
  mutable AssetDatabase* m_pendingIn = nullptr;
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
