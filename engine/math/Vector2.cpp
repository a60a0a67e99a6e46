/*
 * Hands Vector2's text form and spring step to shared helpers.
 */
#include "engine/math/Vector2.h"

#include "engine/math/MathFormat.h"

namespace engine {

std::string Vector2::ToString() const {
  return MathFormat::Tuple({x, y}, 2);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Links only because VectorMath.cpp explicitly instantiates the template for Vector2.
  return VectorMath::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
