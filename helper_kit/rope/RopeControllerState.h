#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// Whether a RopeController's load hangs on the rope, has been cut off, or is being put back.
enum class RopeControllerState : int32_t { Connected = 0, Cut = 1, Resetting = 2 };
PF_ENUM(RopeControllerState, Connected, Cut, Resetting)

}  // namespace helperkit
