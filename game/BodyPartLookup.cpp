#include "game/BodyPartLookup.h"

#include <algorithm>
#include <cctype>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/BodyPart.h"

namespace game {

BodyPart* BodyPartLookup::Find(const engine::Collider& collider) {
  if (engine::Rigidbody* body = collider.GetAttachedRigidbody()) {
    if (BodyPart* part = body->GetComponent<BodyPart>()) {
      return part;
    }
  }
  return collider.GetComponentInParent<BodyPart>();
}

std::string BodyPartLookup::BodyPartName(const engine::Collider& collider) {
  const BodyPart* part = Find(collider);
  if (part == nullptr) {
    return {};
  }
  std::string name = part->m_materialName;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace game
