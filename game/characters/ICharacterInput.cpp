/*
 * Registers the input base class, which has no authored fields.
 */
#include "game/characters/ICharacterInput.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(ICharacterInput) {}

}  // namespace game
