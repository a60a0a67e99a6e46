/*
 * Registers the key and the icon as the record's content fields.
 */
#include "game/NamedSprite.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_RECORD(NamedSprite) {
  type.Field("name", &NamedSprite::name);
  type.Field("sprite", &NamedSprite::sprite);
}

}  // namespace game
