#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// Which drives turn a configurable joint towards its target rotation: the angular X drive for
/// the primary axis and the angular YZ drive for the other two, or the slerp drive for all three.
enum class RotationDriveMode : int32_t { XYAndZ = 0, Slerp = 1 };
PF_ENUM(RotationDriveMode, XYAndZ, Slerp)

}  // namespace engine
