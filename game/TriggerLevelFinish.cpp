/*
 * Registers the finish zone without authored fields; the counting is inherited.
 */
#include "game/TriggerLevelFinish.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(TriggerLevelFinish) {}

}  // namespace game
