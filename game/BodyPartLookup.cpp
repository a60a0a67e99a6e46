/*
 * Resolves a collider to its body part, trying the attached rigid body's object before the
 * collider's own object and its ancestors; the name query builds on that same search, so both
 * agree on the part.
 */
#include "game/BodyPartLookup.h"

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
  return part != nullptr ? part->GetLowerName() : std::string();
}

}  // namespace game
