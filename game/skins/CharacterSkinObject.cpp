#include "game/skins/CharacterSkinObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/GameConstants.h"
#include "game/Player.h"

namespace game {

PF_DEFINE_COMPONENT(CharacterSkinObject) {}

void CharacterSkinObject::Create(int /*materialIndex*/, bool isInUI) {
  if (!isInUI) {
    return;
  }
  // Destroy is deferred: the Player is gone from the end of this frame on, before the preview's
  // first update sees it.
  if (Player* player = GetComponent<Player>()) {
    engine::Destroy(player);
  }
}

std::string CharacterSkinObject::TemplateProblem(int category) const {
  if (category != GameConstants::skinCategoryCharacter) {
    return "a CharacterSkinObject makes a character skin (category " +
           std::to_string(GameConstants::skinCategoryCharacter) + "), not one of category " +
           std::to_string(category);
  }
  if (GetComponent<Player>() == nullptr) {
    return "its root has no Player; a character skin template is the player character (nest "
           "\"characters/ragdoll\" as its root)";
  }
  return std::string();
}

}  // namespace game
