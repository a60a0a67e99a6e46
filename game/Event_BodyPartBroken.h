#pragma once

#include <string>

namespace game {

/// What BodyPart::OnBodyPartBroken passes on a break: which body part broke.
struct Event_BodyPartBroken {
  /// The broken body part's `m_materialName` in lower case ("foot_l", "torso", ...).
  std::string name;
};

}  // namespace game
