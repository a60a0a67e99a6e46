/*
 * Registers the fail zone without authored fields; the counting is inherited.
 */
#include "game/TriggerLevelFail.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(TriggerLevelFail) {}

}  // namespace game
