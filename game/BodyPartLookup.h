#pragma once

#include <string>

namespace engine {
class Collider;
}

namespace game {

class BodyPart;

/// Finds the character's body part behind a collider, as the level's triggers need it.
class BodyPartLookup {
 public:
  BodyPartLookup() = delete;

  /// The BodyPart on the collider's rigid body's object, else the nearest one on the collider's
  /// object or above it; null when there is none.
  static BodyPart* Find(const engine::Collider& collider);
  /// The found body part's `m_materialName` in lower case ("torso", "foot_l"); empty without one.
  static std::string BodyPartName(const engine::Collider& collider);
};

}  // namespace game
