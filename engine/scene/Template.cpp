#include "engine/scene/Template.h"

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

}  // namespace engine
