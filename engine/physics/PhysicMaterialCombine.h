#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// How the friction or bounciness of two touching materials is combined. When the two materials
/// ask for different modes, the later one in this list wins (Maximum over Multiply over Minimum
/// over Average).
enum class PhysicMaterialCombine : int32_t { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };
PF_ENUM(PhysicMaterialCombine, Average, Minimum, Multiply, Maximum)

}  // namespace engine
