#include "engine/math/Mathf.h"

namespace engine {

void Mathf::SmoothDampCoefficients(float& smoothTime, float deltaTime, float& omega, float& decay) {
  smoothTime = Max(0.0001f, smoothTime);
  omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate stand-in for exp(-x) that stays stable for long frames.
  decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Without a frame nothing moves: the formula below would give (current - change) + change, which rounding
  // can move off `current`.
  if (deltaTime == 0.0f) {
    return current;
  }
  float omega = 0.0f;
  float decay = 0.0f;
  SmoothDampCoefficients(smoothTime, deltaTime, omega, decay);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float limitedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = limitedTarget + (change + temp) * decay;
  const float before = target - current;
  const float after = result - target;
  if ((before > 0.0f && after > 0.0f) || (before < 0.0f && after < 0.0f)) {
    // Passed the target: stop on it instead of springing back.
    result = target;
    velocity = 0.0f;
  }
  return result;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                    deltaTime);
}

float Mathf::Round(float value) {
  const float whole = std::floor(value);
  // Exact for every finite float: the fraction needs no more bits than `value` has below its units.
  const float fraction = value - whole;
  if (fraction < 0.5f) {
    return whole;
  }
  if (fraction > 0.5f) {
    return whole + 1.0f;
  }
  // An exact half (or an infinity, whose fraction is NaN and whose neighbours are itself).
  return std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f;
}

int Mathf::SaturatingToInt(float wholeNumber) {
  // A plain cast of an out-of-range float is undefined behaviour, so the ends are handled first.
  if (std::isnan(wholeNumber)) {
    return 0;
  }
  if (wholeNumber >= 2147483648.0f) {
    return 2147483647;
  }
  if (wholeNumber <= -2147483648.0f) {
    return -2147483647 - 1;
  }
  return static_cast<int>(wholeNumber);
}

int Mathf::RoundToInt(float value) {
  return SaturatingToInt(Round(value));
}

int Mathf::FloorToInt(float value) {
  return SaturatingToInt(std::floor(value));
}

int Mathf::CeilToInt(float value) {
  return SaturatingToInt(std::ceil(value));
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) {
    return 1;
  }
  if (value > (1 << 30)) {
    return 0;
  }
  // Smear the highest set bit of value - 1 into every lower bit, then step to the next power.
  unsigned bits = static_cast<unsigned>(value) - 1u;
  bits |= bits >> 1;
  bits |= bits >> 2;
  bits |= bits >> 4;
  bits |= bits >> 8;
  bits |= bits >> 16;
  return static_cast<int>(bits + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) {
    return 1;
  }
  const int next = NextPowerOfTwo(value);
  if (next == 0) {
    return 1 << 30;
  }
  const int previous = next >> 1;
  return value - previous < next - value ? previous : next;
}

}  // namespace engine
