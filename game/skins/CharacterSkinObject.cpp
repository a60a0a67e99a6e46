#include "game/skins/CharacterSkinObject.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(CharacterSkinObject) {}

void CharacterSkinObject::Create(int /*materialIndex*/, bool /*isInUI*/) {}

}  // namespace game
