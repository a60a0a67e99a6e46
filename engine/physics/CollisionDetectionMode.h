#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// How a rigid body looks for contacts. Discrete tests the poses at each step; every other mode
/// also sweeps the body along its motion so a fast, small body does not pass through thin walls.
enum class CollisionDetectionMode : int32_t {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3
};
PF_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

}  // namespace engine
