/*
 * Registers the sprite fields by name with the content system, so a Selectable's m_spriteState can
 * be authored as a record.
 */
#include "engine/ui/SpriteState.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(SpriteState) {
  type.Field("highlightedSprite", &SpriteState::highlightedSprite);
  type.Field("pressedSprite", &SpriteState::pressedSprite);
  type.Field("selectedSprite", &SpriteState::selectedSprite);
  type.Field("disabledSprite", &SpriteState::disabledSprite);
}

}  // namespace engine
