/*
 * Checks the scalar math helpers: rounding, wrapping, angles, interpolation, powers of two and
 * spring smoothing. Tables cover the plain functions, with edge rows for NaN, negative,
 * zero-length and out-of-range input. The SmoothDamp tests work differently: they feed the
 * returned value and the velocity, which is passed by reference, into the next call, as a game
 * loop would, and check the path as well as the end. Exact comparisons are used where a result
 * must be hit precisely.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pf_mathf_test {

using engine::Mathf;

TEST(Mathf, EpsilonIsTheSmallestPositiveFloat) {
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

TEST(Mathf, RoundsHalvesToEven) {
  struct Case {
    float value;
    float rounded;
  };
  // The last rows defeat rounding by adding 0.5 and taking the floor: 0.49999997f + 0.5f becomes 1
  // in float, and 8388609 + 0.5 would move on to 8388610.
  const Case cases[] = {{2.5f, 2.0f},
                        {3.5f, 4.0f},
                        {-2.5f, -2.0f},
                        {-3.5f, -4.0f},
                        {0.5f, 0.0f},
                        {1.5f, 2.0f},
                        {-0.5f, 0.0f},
                        {2.4f, 2.0f},
                        {2.6f, 3.0f},
                        {-2.6f, -3.0f},
                        {-0.4f, 0.0f},
                        {0.49999997f, 0.0f},
                        {8388609.0f, 8388609.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
    // The cast is defined only because the table stays inside the int range; larger values are
    // tested with Round alone.
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
  }
  EXPECT_EQ(Mathf::Round(1e20f), 1e20f);
  EXPECT_EQ(Mathf::Round(Mathf::Infinity), Mathf::Infinity);
  EXPECT_TRUE(std::isnan(Mathf::Round(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Mathf, FloatToIntConversionsSaturate) {
  struct Case {
    float value;
    int round, floor, ceil;
  };
  // Out-of-range input stops at the nearest int limit and NaN gives 0, where a plain cast would be
  // undefined. The lower limit is written as a subtraction because 2147483648 does not fit in an
  // int.
  const Case cases[] = {
      {-1.5f, -2, -2, -1},
      {1.5f, 2, 1, 2},
      {-0.0f, 0, 0, 0},
      {2.0f, 2, 2, 2},
      {3e9f, 2147483647, 2147483647, 2147483647},
      {-3e9f, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
  }
}

TEST(Mathf, RepeatAndPingPongWrapNegativeValues) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat wraps -1 in a length of 3 up to 2, not to a negative remainder. PingPong walks back
  // instead: 5 in a length of 3 goes up 3 and down 2, to 1. At t equal to length Repeat is already
  // 0 while PingPong is at its peak. Length 0 gives 0 for both.
  const Case cases[] = {
      {5.0f, 3.0f, 2.0f, 1.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {-3.0f, 3.0f, 0.0f, 3.0f},
      {7.5f, 2.5f, 0.0f, 2.5f},  {-0.5f, 2.0f, 1.5f, 0.5f}, {0.0f, 2.0f, 0.0f, 0.0f},
      {2.0f, 2.0f, 0.0f, 2.0f},  {3.0f, 2.0f, 1.0f, 1.0f},  {4.0f, 2.0f, 0.0f, 0.0f},
      {-3.0f, 2.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
  }
}

TEST(Mathf, AnglesTakeTheShorterWayRound) {
  struct Case {
    float current, target, delta;
  };
  // The difference lies above -180 and up to and including 180, so a half turn is reported as +180
  // in either direction. From 0 to 190 the short way is -170.
  const Case cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
                        {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {720.0f, 30.0f, 30.0f},
                        {0.0f, 190.0f, -170.0f}, {-45.0f, 45.0f, 90.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
  }
  // The result is not wrapped back: half of the 20 degree way from 350 ends at 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // When the step covers the remaining 20 degrees, the target comes back as it was passed, 10
  // rather than 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, InterpolationClampsUnlessUnclamped) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Reversed ends work too: (3.5 - 4) / (2 - 4) = 0.25. Equal ends give 0 instead of dividing by
  // zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  // The third argument is the factor itself, not a position between the ends: 3 * 0.25^2 - 2 *
  // 0.25^3 = 0.15625, times 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, MoveTowardsStopsAtTheTargetAndNegativeStepsRetreat) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(5.0f, 10.0f, -2.0f), 3.0f);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  struct Case {
    float a, b;
    bool same;
  };
  // The allowance grows with the larger value: at one million a gap of 0.5 passes and 2 does not,
  // while at 1 a gap of 0.00001 is already too much. Next to zero a single Epsilon still passes.
  const Case cases[] = {{1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},   {0.0f, Mathf::Epsilon, true},
                        {0.0f, 1e-40f, false},      {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
                        {-3.0f, 3.0f, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
}

TEST(Mathf, PowersOfTwo) {
  struct Case {
    int value, next, closest;
    bool isPower;
  };
  // Zero and negative input give 1. 6 is equally far from 4 and 8 and goes up, while 5 is nearer
  // to 4. Above 2^30 the next power no longer fits in an int, so NextPowerOfTwo returns 0.
  const Case cases[] = {
      {0, 1, 1, false},
      {1, 1, 1, true},
      {2, 2, 2, true},
      {3, 4, 4, false},
      {5, 8, 4, false},
      {6, 8, 8, false},
      {7, 8, 8, false},
      {1000, 1024, 1024, false},
      {1024, 1024, 1024, true},
      {1025, 2048, 1024, false},
      {-8, 1, 1, false},
      {1 << 30, 1 << 30, 1 << 30, true},
      {(1 << 30) + 5, 0, 1 << 30, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
  }
}

// One frame from rest, worked by hand from the spring's definition: omega = 2 / smoothTime,
// x = omega dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
TEST(MathfSmoothDamp, OneFrameMatchesTheSpringFormula) {
  // Here omega = 2, x = 0.2 and e = 1 / 1.22108 = 0.818947. The position is 10 - (10 + 2) * e =
  // 0.17263 and the new velocity 4 * e = 3.27579.
  float velocity = 0.0f;
  const float result = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(result, 0.17263406f, 1e-5f);
  EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

TEST(MathfSmoothDamp, NeverOvershootsForAnyFrameLength) {
  const float frames[] = {0.005f, 0.016f, 0.1f, 0.5f, 2.0f, 10.0f};
  for (const float dt : frames) {
    float value = -4.0f;
    float velocity = 0.0f;
    float previous = value;
    // The loop may stop early once the target is hit exactly. With the shortest frame, 2000 steps
    // cover 10 seconds, far longer than the 0.3 s smooth time.
    for (int frame = 0; frame < 2000 && value != 3.0f; ++frame) {
      value = Mathf::SmoothDamp(value, 3.0f, velocity, 0.3f, Mathf::Infinity, dt);
      ASSERT_LE(value, 3.0f) << "dt " << dt << " frame " << frame;
      ASSERT_GE(value, previous) << "dt " << dt << " frame " << frame;
      previous = value;
    }
    EXPECT_NEAR(value, 3.0f, 1e-3f) << "dt " << dt;
  }
  // Arriving with speed to spare snaps onto the target and stops there.
  float velocity = 50.0f;
  // At 50 units per second a frame of 0.1 s would cover 5 units with only 0.1 left to go.
  EXPECT_EQ(Mathf::SmoothDamp(2.9f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 3.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, ZeroFrameKeepsValueAndVelocity) {
  struct Case {
    float current, target, velocity, maxSpeed;
  };
  const Case cases[] = {
      {0.1f, 0.7f, 2.5f, Mathf::Infinity}, {0.1f, 700.0f, -3.0f, 1.0f}, {5.0f, 5.0f, 1.0f, 10.0f}};
  for (const Case& c : cases) {
    float velocity = c.velocity;
    // Compared exactly, because going through the target and back, as in target + (current -
    // target), can lose low bits in float. A velocity computed by dividing by the frame time would
    // be 0 / 0 here.
    EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 0.2f, c.maxSpeed, 0.0f), c.current);
    EXPECT_EQ(velocity, c.velocity);
  }
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheChase) {
  float value = 0.0f;
  float velocity = 0.0f;
  const float dt = 0.02f;
  float speed = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, dt);
    speed = (next - value) / dt;
    // Speed is measured from the positions, not taken from velocity, with one percent of room for
    // rounding.
    ASSERT_LE(speed, 2.0f * 1.01f) << "frame " << frame;
    value = next;
  }
  // The spring settles at the speed limit while the target is still far away.
  EXPECT_GT(speed, 1.9f);
  // 300 frames of 0.02 s at 2 units per second make at most 12 units out of 100.
  EXPECT_LT(value, 2.0f * 300 * dt);
}

TEST(MathfSmoothDamp, TinySmoothTimeStillArrivesWithoutNaN) {
  float velocity = 0.0f;
  // A smooth time of 0 would make omega = 2 / smoothTime infinite if used as it is; the value has
  // to arrive within this one frame.
  const float result = Mathf::SmoothDamp(0.0f, 5.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(result, 5.0f, 1e-3f);
  EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathfSmoothDamp, AngleVersionGoesThroughZero) {
  float velocity = 0.0f;
  float angle = 350.0f;
  for (int frame = 0; frame < 200; ++frame) {
    angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The angle is not wrapped, so it climbs from 350 towards 370. Dropping below 350 would mean
    // turning the other way; only the final check folds 370 back to 10.
    ASSERT_GE(angle, 350.0f) << "went the long way round at frame " << frame;
  }
  EXPECT_NEAR(Mathf::Repeat(angle, 360.0f), 10.0f, 1e-2f);
}

}  // namespace pf_mathf_test
