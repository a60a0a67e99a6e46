#include "engine/math/VectorMath.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class V>
V VectorMath::SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed,
                         float deltaTime) {
  // Without a frame nothing moves: the formula below would give (current - change) + change, which rounding
  // can move off `current`.
  if (deltaTime == 0.0f) {
    return current;
  }
  float omega = 0.0f;
  float decay = 0.0f;
  Mathf::SmoothDampCoefficients(smoothTime, deltaTime, omega, decay);
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrLength = V::Dot(change, change);
  if (sqrLength > maxChange * maxChange) {
    change = change * (maxChange / std::sqrt(sqrLength));
  }
  const V limitedTarget = current - change;
  const V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  V result = limitedTarget + (change + temp) * decay;
  if (V::Dot(target - current, result - target) > 0.0f) {
    // Passed the target: stop on it instead of springing back.
    result = target;
    velocity = V{};
  }
  return result;
}

template Vector2 VectorMath::SmoothDamp<Vector2>(const Vector2&, const Vector2&, Vector2&, float, float,
                                                 float);
template Vector3 VectorMath::SmoothDamp<Vector3>(const Vector3&, const Vector3&, Vector3&, float, float,
                                                 float);

}  // namespace engine
