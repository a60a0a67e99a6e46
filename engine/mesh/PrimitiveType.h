#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// The built-in shapes. Content names them by member name ("Cube").
enum class PrimitiveType : int32_t {
  None = 0,
  Cube = 1,
  Sphere = 2,
  Capsule = 3,
  Cylinder = 4,
  Plane = 5,
  Quad = 6,
  Wedge = 7
};
PF_ENUM(PrimitiveType, None, Cube, Sphere, Capsule, Cylinder, Plane, Quad, Wedge)

}  // namespace engine
