#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// Where the ambient light comes from.
enum class AmbientMode : int32_t {
  /// From the sky: the sky material's top, horizon and ground colours as a gradient.
  Skybox = 0,
  /// A gradient of the ambient sky, equator and ground colours by the surface's facing.
  Trilight = 1,
  /// One flat ambient colour.
  Flat = 3,
};
PF_ENUM(AmbientMode, Skybox, Trilight, Flat)

/// How fog thickens with distance.
enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
PF_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

}  // namespace engine
