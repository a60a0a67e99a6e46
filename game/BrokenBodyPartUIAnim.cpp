/*
 * Sets the defaults of the icon animation and registers its fields by name with the type builder,
 * for example a move of -100 units over 0.5 seconds.
 */
#include "game/BrokenBodyPartUIAnim.h"

#include "engine/content/TypeBuilder.h"

namespace game {

BrokenBodyPartUIAnim::BrokenBodyPartUIAnim()
    : vMove(-100.0f), duration(0.5f), fadeDuration(0.25f), maxParts(7) {}

PF_DEFINE_RECORD(BrokenBodyPartUIAnim) {
  type.Field("vMove", &BrokenBodyPartUIAnim::vMove);
  type.Field("duration", &BrokenBodyPartUIAnim::duration);
  type.Field("fadeDuration", &BrokenBodyPartUIAnim::fadeDuration);
  type.Field("maxParts", &BrokenBodyPartUIAnim::maxParts);
}

}  // namespace game
