#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A half-line from `origin` along `direction`. The direction is normalised on construction
/// (a zero direction stays zero). Units: metres, world space unless a caller says otherwise.
struct Ray {
  /// Start point.
  Vector3 origin;
  /// Unit direction (or zero).
  Vector3 direction;

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

  /// The point `distance` metres along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
