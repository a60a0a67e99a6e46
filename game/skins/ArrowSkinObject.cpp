/*
 * Registers arrow skins with no authored fields and an empty Create.
 */
#include "game/skins/ArrowSkinObject.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(ArrowSkinObject) {}

void ArrowSkinObject::Create(int /*materialIndex*/, bool /*isInUI*/) {}

}  // namespace game
