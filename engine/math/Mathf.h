#pragma once

#include <cmath>

namespace engine {

/// Scalar math: constants and helpers shared by the engine and the game. Angles are in degrees unless a
/// function names radians; the trigonometric wrappers take and return radians.
class Mathf {
 public:
  Mathf() = delete;

  /// Pi, rounded to float.
  static constexpr float PI = 3.14159265358979323846f;
  /// Multiply an angle in degrees by this to get radians.
  static constexpr float Deg2Rad = PI / 180.0f;
  /// Multiply an angle in radians by this to get degrees.
  static constexpr float Rad2Deg = 180.0f / PI;
  /// Positive infinity.
  static constexpr float Infinity = INFINITY;
  /// Negative infinity.
  static constexpr float NegativeInfinity = -INFINITY;
  /// The smallest positive float (a denormal, 2^-149); not a tolerance for comparisons.
  static constexpr float Epsilon = 1.401298e-45f;

  /// `value` limited to [min, max]. Callers pass min <= max; otherwise values below `min` give `min` and
  /// the rest give `max`.
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  /// `value` limited to [min, max], as the float overload.
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  /// `value` limited to [0, 1].
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  /// a + (b - a) * t with `t` clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  /// a + (b - a) * t for any `t`: extrapolates outside [0, 1].
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where `value` lies between `a` and `b`, as a fraction clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  /// `t` wrapped into [0, length] (exactly `length` only through rounding of a tiny negative `t`);
  /// works for negative `t` (Repeat(-1, 3) == 2). A `length` that is not positive gives 0.
  static float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
      return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  /// `t` bounced back and forth between 0 and `length`: 0 at t = 0, `length` at t = length, back to 0 at
  /// t = 2 * length; symmetric for negative `t`. A `length` that is not positive gives 0.
  static float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
  }

  /// The shortest signed turn in degrees from `current` to `target`, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
      delta -= 360.0f;
    }
    return delta;
  }
  /// Interpolates angles in degrees along the shorter way round; `t` clamped to [0, 1]. The result is not
  /// wrapped into [0, 360).
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  /// `current` moved towards `target` by at most `maxDelta`, never past it. A negative `maxDelta` moves
  /// away from `target`.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
      return target;
    }
    return current + Sign(target - current) * maxDelta;
  }
  /// As MoveTowards, for angles in degrees: takes the shorter way round and returns exactly `target` once
  /// within `maxDelta`. Other results are not wrapped into [0, 360).
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
      return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
  }

  /// Critically damped spring from `current` towards `target`, stable for any frame length. `velocity` (units
  /// per second) is read and updated; `smoothTime` (seconds, at least 0.0001 is used) is roughly the time to
  /// reach the target; the speed is limited to `maxSpeed` (pass Infinity for no limit); `deltaTime` is the
  /// frame length in seconds. The result never passes `target` (it snaps there and the velocity becomes 0);
  /// a `deltaTime` of 0 returns `current` and leaves `velocity` as it was.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  /// SmoothDamp for angles in degrees: damps along the shorter way round. The result is not wrapped.
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime);
  /// Hermite ease from `from` to `to`: 3t^2 - 2t^3 with `t` clamped to [0, 1].
  static constexpr float SmoothStep(float from, float to, float t) {
    const float s = Clamp01(t);
    const float eased = -2.0f * s * s * s + 3.0f * s * s;
    return to * eased + from * (1.0f - eased);
  }

  /// True when `a` and `b` differ by less than a millionth of the larger magnitude (or by less than
  /// 8 * Epsilon near zero).
  static bool Approximately(float a, float b) {
    const float scale = Max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < Max(1e-6f * scale, Epsilon * 8.0f);
  }

  /// 1 for zero and positive values (and +0/-0), -1 for negative values; NaN gives -1.
  static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
  /// Nearest whole number; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  /// Infinities and NaN come back unchanged.
  static float Round(float value);
  /// Round() as an int. Values outside the int range saturate; NaN gives 0.
  static int RoundToInt(float value);
  /// Largest whole number <= value, as an int; saturates like RoundToInt.
  static int FloorToInt(float value);
  /// Smallest whole number >= value, as an int; saturates like RoundToInt.
  static int CeilToInt(float value);

  /// Absolute value.
  static float Abs(float value) { return std::fabs(value); }
  /// Absolute value; Abs(INT_MIN) overflows as in plain C++.
  static constexpr int Abs(int value) { return value < 0 ? -value : value; }
  /// The smaller of two values.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  /// The smaller of two values.
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  /// The larger of two values.
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  /// The larger of two values.
  static constexpr int Max(int a, int b) { return a > b ? a : b; }

  /// Square root; negative input gives NaN.
  static float Sqrt(float value) { return std::sqrt(value); }
  /// Sine of an angle in radians.
  static float Sin(float radians) { return std::sin(radians); }
  /// Cosine of an angle in radians.
  static float Cos(float radians) { return std::cos(radians); }
  /// Tangent of an angle in radians.
  static float Tan(float radians) { return std::tan(radians); }
  /// Arc sine in radians, in [-PI/2, PI/2]; input outside [-1, 1] gives NaN.
  static float Asin(float value) { return std::asin(value); }
  /// Arc cosine in radians, in [0, PI]; input outside [-1, 1] gives NaN.
  static float Acos(float value) { return std::acos(value); }
  /// Arc tangent in radians, in [-PI/2, PI/2].
  static float Atan(float value) { return std::atan(value); }
  /// Angle in radians of the point (x, y) from the +x axis, in [-PI, PI]; (0, 0) gives 0.
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  /// `value` raised to `power`.
  static float Pow(float value, float power) { return std::pow(value, power); }
  /// e raised to `power`.
  static float Exp(float power) { return std::exp(power); }
  /// Natural logarithm; 0 gives -Infinity, negative input NaN.
  static float Log(float value) { return std::log(value); }
  /// Logarithm of `value` in base `base`.
  static float Log(float value, float base) { return std::log(value) / std::log(base); }
  /// Base-10 logarithm.
  static float Log10(float value) { return std::log10(value); }
  /// Largest whole number <= value.
  static float Floor(float value) { return std::floor(value); }
  /// Smallest whole number >= value.
  static float Ceil(float value) { return std::ceil(value); }

  /// True for 1, 2, 4, ... 2^30; false for 0 and negative values.
  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  /// The smallest power of two >= value; values <= 1 give 1; values above 2^30 (no int power of two is
  /// that large) give 0.
  static int NextPowerOfTwo(int value);
  /// The power of two nearest to `value`; halfway between two, the larger; values <= 1 give 1, values above
  /// 2^30 give 2^30.
  static int ClosestPowerOfTwo(int value);

 private:
  friend class VectorMath;

  // The cast of a whole number to int, saturating at the int range; NaN gives 0.
  static int SaturatingToInt(float wholeNumber);
  // The spring constants shared by the scalar and vector SmoothDamp: raises `smoothTime` to its minimum and
  // gives the stiffness `omega` and the decay factor of one frame of `deltaTime` seconds.
  static void SmoothDampCoefficients(float& smoothTime, float deltaTime, float& omega, float& decay);
};

}  // namespace engine
