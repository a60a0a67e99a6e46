#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// How an attempt starts: aim an arrow on the ragdoll and push; press to release the character from its
/// holding joint; drive a vehicle until it crashes.
enum class LevelInputType : int32_t { Default = 0, ClickToEject = 1, DriveVehicle = 2 };
PF_ENUM(LevelInputType, Default, ClickToEject, DriveVehicle)

}  // namespace game
