// Vector2 and Vector3 SmoothDamp share one spring: along an axis both must agree with Mathf::SmoothDamp,
// and off an axis they limit and test by length and direction.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace pf_vector_smooth_damp_test {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using pf_math_test::Near;

struct SpringCase {
  float current, target, velocity, smoothTime, maxSpeed, deltaTime;
};

// The rows cover free springs, a capped long move, a start 0.1 short of the target at speed 50, a
// velocity pointing away from the target, and a zero time step.
const SpringCase kSpringCases[] = {
    {0.0f, 10.0f, 0.0f, 1.0f, Mathf::Infinity, 0.1f}, {5.0f, -3.0f, 2.0f, 0.3f, Mathf::Infinity, 0.016f},
    {0.0f, 100.0f, 0.0f, 0.5f, 2.0f, 0.02f},          {2.9f, 3.0f, 50.0f, 0.3f, Mathf::Infinity, 0.1f},
    {-1.0f, 1.0f, -4.0f, 0.2f, 5.0f, 0.5f},           {0.1f, 0.7f, 2.5f, 0.2f, 1.0f, 0.0f},
};

TEST(VectorSmoothDamp, AlongAnAxisMatchesTheScalarSpring) {
  for (const SpringCase& c : kSpringCases) {
    // The velocity is both input and output, so each of the three calls starts from its own copy
    // of the case's value.
    float scalarVelocity = c.velocity;
    const float scalar =
        Mathf::SmoothDamp(c.current, c.target, scalarVelocity, c.smoothTime, c.maxSpeed, c.deltaTime);

    // The spring runs along z here and along x in the 2D call below; the idle components must come
    // back as 0.
    Vector3 velocity3(0.0f, 0.0f, c.velocity);
    const Vector3 result3 = Vector3::SmoothDamp(Vector3(0.0f, 0.0f, c.current), Vector3(0.0f, 0.0f, c.target),
                                                velocity3, c.smoothTime, c.maxSpeed, c.deltaTime);
    EXPECT_TRUE(Near(result3, Vector3(0.0f, 0.0f, scalar))) << c.current << " -> " << c.target;
    EXPECT_TRUE(Near(velocity3, Vector3(0.0f, 0.0f, scalarVelocity), 1e-4f))
        << c.current << " -> " << c.target;

    Vector2 velocity2(c.velocity, 0.0f);
    const Vector2 result2 = Vector2::SmoothDamp(Vector2(c.current, 0.0f), Vector2(c.target, 0.0f), velocity2,
                                                c.smoothTime, c.maxSpeed, c.deltaTime);
    EXPECT_TRUE(Near(result2, Vector2(scalar, 0.0f))) << c.current << " -> " << c.target;
    EXPECT_TRUE(Near(velocity2, Vector2(scalarVelocity, 0.0f), 1e-4f)) << c.current << " -> " << c.target;
  }
}

TEST(VectorSmoothDamp, ZeroFrameKeepsValueAndVelocityExactly) {
  // The target lies far away and the speed limit is only 1, yet a step of zero length must change
  // nothing. The comparisons are exact, so a division by the zero step would show up as NaN or
  // infinity.
  Vector3 velocity(2.5f, -1.0f, 0.25f);
  const Vector3 current(0.1f, 0.2f, 0.3f);
  const Vector3 result =
      Vector3::SmoothDamp(current, Vector3(7.0f, 0.7f, -70.0f), velocity, 0.2f, 1.0f, 0.0f);
  EXPECT_EQ(result.x, current.x);
  EXPECT_EQ(result.y, current.y);
  EXPECT_EQ(result.z, current.z);
  EXPECT_EQ(velocity.x, 2.5f);
  EXPECT_EQ(velocity.y, -1.0f);
  EXPECT_EQ(velocity.z, 0.25f);
}

TEST(VectorSmoothDamp, MaxSpeedLimitsTheLengthOfTheMove) {
  Vector3 value;
  Vector3 velocity;
  // This target is 100 away in a direction that mixes two axes. Capping each axis on its own at 2
  // would allow a speed of about 2.83, which the check in the loop rejects.
  const Vector3 target(60.0f, 0.0f, 80.0f);
  const float dt = 0.02f;
  float speed = 0.0f;
  // 300 frames of 0.02 s at no more than 2 per second cover at most about 12 of the 100, so the
  // value is still travelling when the loop ends.
  for (int frame = 0; frame < 300; ++frame) {
    const Vector3 next = Vector3::SmoothDamp(value, target, velocity, 0.5f, 2.0f, dt);
    speed = Vector3::Distance(next, value) / dt;
    ASSERT_LE(speed, 2.0f * 1.01f) << "frame " << frame;
    value = next;
  }
  // The last frame's speed shows that the limit is reached, not merely respected.
  EXPECT_GT(speed, 1.9f);
  // The value started at the origin, so its own direction is the direction travelled, and it must
  // still point at the target.
  EXPECT_NEAR(Vector3::Angle(value, target), 0.0f, 1e-2f);
}

TEST(VectorSmoothDamp, StopsOnTheTargetInsteadOfPassingIt) {
  // The steps range from far below the smoothing time of 0.3 to more than thirty times above it.
  const float frames[] = {0.016f, 0.1f, 1.0f, 10.0f};
  const Vector3 start(-4.0f, 2.0f, 1.0f);
  const Vector3 target(3.0f, 1.0f, -2.0f);
  for (const float dt : frames) {
    Vector3 value = start;
    // The push points straight at the target at three times the distance per second, so unchecked
    // motion over a 1 s step would overshoot it.
    Vector3 velocity = (target - start) * 3.0f;
    for (int frame = 0; frame < 2000; ++frame) {
      value = Vector3::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, dt);
      // Passing the target would put the value beyond the plane through it that faces the start.
      ASSERT_LE(Vector3::Dot(target - start, value - target), 0.0f) << "dt " << dt << " frame " << frame;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f)) << "dt " << dt;
  }
  // With a sideways push the path curves, yet it still settles on the target.
  Vector3 value = start;
  // The way to the target is (7, -1, -3), so a push along +y is mostly sideways.
  Vector3 velocity(0.0f, 30.0f, 0.0f);
  for (int frame = 0; frame < 500; ++frame) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
}

}  // namespace pf_vector_smooth_damp_test
