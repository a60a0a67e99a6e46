#include "game/skins/CharacterSkinObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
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

}  // namespace game
