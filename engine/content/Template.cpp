#include "engine/content/Template.h"

#include <utility>

#include "engine/content/AssetDatabase.h"

namespace engine {

Template::Template() = default;

Template::~Template() {
  // Children before parents is not needed: prototypes never touch their hierarchy on deletion.
  m_objects.clear();
}

const std::string& Template::GetName() const {
  static const std::string kEmpty;
  GameObject* root = Root();
  return root != nullptr ? root->GetName() : kEmpty;
}

GameObject* Template::Own(std::unique_ptr<GameObject> object) {
  EnsureBuilt();
  GameObject* raw = object.get();
  m_objects.push_back(std::move(object));
  if (m_root == nullptr) {
    m_root = raw;
  }
  return raw;
}

void Template::BuildPending() const {
  // Cleared first: whatever reads this template while it is being built sees the tree so far,
  // as it would while an eager load builds it.
  AssetDatabase* assets = std::exchange(m_pendingIn, nullptr);
  // Templates are only ever made as non-const objects; building fills in this one.
  assets->BuildPendingTemplate(const_cast<Template&>(*this));
}

}  // namespace engine
