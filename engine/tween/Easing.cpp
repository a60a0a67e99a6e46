/*
 * Maps linear tween progress to eased progress. Evaluate settles the ends and out-of-range input
 * itself and passes only values strictly between 0 and 1 to EasingCurve, which picks the formula.
 * The three Bounce eases share EasingOutBounce, mirrored or halved as needed.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kEasingBack = 1.70158f;
constexpr float kEasingTwoPi = 2.0f * Mathf::PI;

// Four parabolas with the same steepness, 2.75 squared, each shifted to its own centre and height.
// The first reaches 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 before
// returning to 1. For t = 0.5 the second applies: 7.5625 x 0.04545² + 0.75 is about 0.7656.
float EasingOutBounce(float t) {
  if (t < 1.0f / 2.75f) {
    return 7.5625f * t * t;
  }
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float EasingCurve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // The InOut curves double t so that each half runs over its own unit range; here both halves
      // give 0.5 where they meet.
      t *= 2.0f;
      if (t < 1.0f) {
        return 0.5f * t * t;
      }
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t *= 2.0f;
      if (t < 1.0f) {
        return 0.5f * t * t * t;
      }
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1.0f;
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t *= 2.0f;
      if (t < 1.0f) {
        return 0.5f * t * t * t * t;
      }
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InExpo:
      // The formula gives 2^-10, about 0.001, at t = 0, so the exact 0 comes from Evaluate.
      // OutExpo falls short of 1 at its end by the same amount.
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      t *= 2.0f;
      if (t < 1.0f) {
        return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      }
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case Ease::InBack:
      return t * t * ((kEasingBack + 1.0f) * t - kEasingBack);
    case Ease::OutBack:
      t -= 1.0f;
      return t * t * ((kEasingBack + 1.0f) * t + kEasingBack) + 1.0f;
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would shrink the overshoot, so the constant is enlarged
      // to make up for it.
      const float s = kEasingBack * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
      }
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InElastic: {
      const float p = 0.3f;
      // A quarter period of phase shift puts the sine at -1 when t is 0 after the shift, so the
      // curve ends at 1.
      const float s = p / 4.0f;
      t -= 1.0f;
      return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kEasingTwoPi / p));
    }
    case Ease::OutElastic: {
      const float p = 0.3f;
      const float s = p / 4.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kEasingTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      const float p = 0.45f;
      const float s = p / 4.0f;
      // Moves the midpoint to 0, where both branches give 0.5 and join without a jump.
      t = t * 2.0f - 1.0f;
      if (t < 0.0f) {
        return -0.5f * (std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kEasingTwoPi / p));
      }
      return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kEasingTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - EasingOutBounce(1.0f - t);
    case Ease::OutBounce:
      return EasingOutBounce(t);
    case Ease::InOutBounce:
      // For t = 0.25 the first half gives (1 - EasingOutBounce(0.5)) x 0.5, about 0.117.
      return t < 0.5f ? (1.0f - EasingOutBounce(1.0f - 2.0f * t)) * 0.5f
                      : EasingOutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // Written as a negation so that NaN also gives 0.
  if (!(t > 0.0f)) {
    return 0.0f;
  }
  if (t >= 1.0f) {
    return 1.0f;
  }
  return EasingCurve(ease, t);
}

}  // namespace engine
