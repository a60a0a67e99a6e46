/*
 * Registers the five state tints, their multiplier and the fade time by name with the type
 * builder, so a new member needs its own line here.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(ColorBlock) {
  type.Field("normalColor", &ColorBlock::normalColor);
  type.Field("highlightedColor", &ColorBlock::highlightedColor);
  type.Field("pressedColor", &ColorBlock::pressedColor);
  type.Field("selectedColor", &ColorBlock::selectedColor);
  type.Field("disabledColor", &ColorBlock::disabledColor);
  type.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  type.Field("fadeDuration", &ColorBlock::fadeDuration);
}

}  // namespace engine
