/*
 * Evaluates plane curves by nested linear blends, the cubic built on the quadratic.
 */
#include "helper_kit/motion/Bezier.h"

namespace helperkit {

using engine::Vector2;

// At t = 0.5 the result is a/4 + b/2 + c/4.
Vector2 Bezier::EvaluateQuadratic(Vector2 a, Vector2 b, Vector2 c, float t) {
  const Vector2 p0 = Vector2::LerpUnclamped(a, b, t);
  const Vector2 p1 = Vector2::LerpUnclamped(b, c, t);
  return Vector2::LerpUnclamped(p0, p1, t);
}

Vector2 Bezier::EvaluateCubic(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float t) {
  return Vector2::LerpUnclamped(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

}  // namespace helperkit
