#pragma once

#include "engine/math/Vector2.h"

namespace helperkit {

/// Bézier curves in the plane, by repeated linear blends.
class Bezier {
 public:
  Bezier() = delete;

  /// The quadratic curve from `a` through `b` to `c` at `t` (not clamped).
  static engine::Vector2 EvaluateQuadratic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float t);
  /// The cubic curve of `a`, `b`, `c`, `d` at `t` (not clamped): the blend of the quadratics of
  /// a-b-c and b-c-d.
  static engine::Vector2 EvaluateCubic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                       engine::Vector2 d, float t);
};

}  // namespace helperkit
