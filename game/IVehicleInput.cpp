/*
 * Registers the input base as a component without content fields.
 */
#include "game/IVehicleInput.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(IVehicleInput) {}

}  // namespace game
