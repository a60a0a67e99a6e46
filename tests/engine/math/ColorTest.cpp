/*
 * Checks float colors, their conversion to byte colors and the trip to hue, saturation and value
 * and back. Float results go through ColorNear, which allows a small error per channel, while
 * bytes and strings are compared exactly. The conversion tests are tables whose expected values
 * are written as the arithmetic that leads to them.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "tests/engine/math/MathTestSupport.h"

namespace pf_color_test {

using engine::Color;
using engine::Color32;

::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 1e-5f) {
  // The difference comes from the Color subtraction, which has a check of its own below. A NaN
  // channel fails the <= comparisons and is therefore reported as a mismatch.
  const Color d = actual - expected;
  if (std::fabs(d.r) <= tolerance && std::fabs(d.g) <= tolerance && std::fabs(d.b) <= tolerance &&
      std::fabs(d.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
}

TEST(Color, DefaultsAndArithmetic) {
  // A default color has alpha 0, but leaving alpha out of the constructor gives 1.
  EXPECT_TRUE(ColorNear(Color(), Color(0.0f, 0.0f, 0.0f, 0.0f)));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
  const Color c(0.2f, 0.4f, 0.6f, 0.8f);
  EXPECT_TRUE(ColorNear(c + Color(0.1f, 0.1f, 0.1f, 0.1f), Color(0.3f, 0.5f, 0.7f, 0.9f)));
  EXPECT_TRUE(ColorNear(c - Color(0.2f, 0.2f, 0.2f, 0.2f), Color(0.0f, 0.2f, 0.4f, 0.6f)));
  EXPECT_TRUE(ColorNear(c * Color(0.5f, 0.0f, 1.0f, 0.5f), Color(0.1f, 0.0f, 0.6f, 0.4f)));
  EXPECT_TRUE(ColorNear(c * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.4f)));
  EXPECT_TRUE(
      ColorNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f)));
  // Lerp limits the factor to 1, so 3 ends at red. LerpUnclamped carries on past the end, and a
  // factor of 2 doubles red and alpha alike.
  EXPECT_TRUE(ColorNear(Color::Lerp(Color::Clear(), Color::Red(), 3.0f), Color::Red()));
  EXPECT_TRUE(
      ColorNear(Color::LerpUnclamped(Color::Clear(), Color::Red(), 2.0f), Color(2.0f, 0.0f, 0.0f, 2.0f)));
  // Equality is approximate: an alpha off by 0.000001 still matches, while one off by 0.01 does
  // not.
  EXPECT_TRUE(c == Color(0.2f, 0.4f, 0.6f, 0.800001f));
  EXPECT_TRUE(c != Color(0.2f, 0.4f, 0.6f, 0.81f));
  EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color::Red().Grayscale(), 0.299f);
  EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
}

TEST(Color32, ConvertsByRoundingClampedChannels) {
  // The channel is limited to 0..1 before scaling, so -0.5 gives 0 and 2 gives 255 instead of
  // wrapping round in a byte. 0.5 scales to 127.5 and goes to the even 128.
  struct Case {
    float channel;
    int byte;
  };
  // 126.5 / 255 and 2.5 / 255 land exactly on a half when scaled back, so they round to the even byte.
  const Case cases[] = {
      {0.0f, 0},          {1.0f, 255}, {-0.5f, 0},    {2.0f, 255}, {0.5f, 128}, {126.5f / 255.0f, 126},
      {2.5f / 255.0f, 2}, {0.2f, 51},  {0.999f, 255}, {0.001f, 0}};
  for (const Case& c : cases) {
    const Color32 converted(Color(c.channel, c.channel, c.channel, c.channel));
    EXPECT_EQ(converted.r, c.byte) << c.channel;
    EXPECT_EQ(converted.a, c.byte) << c.channel;
  }
  EXPECT_TRUE(ColorNear(Color32(255, 51, 0, 128).ToColor(), Color(1.0f, 0.2f, 0.0f, 128.0f / 255.0f)));
  EXPECT_TRUE(Color32(Color::Yellow()) == Color32(255, 235, 4, 255));
  EXPECT_TRUE(Color32() == Color32(0, 0, 0, 0));
  EXPECT_EQ(Color32(255, 128, 0, 255).ToString(), "RGBA(255, 128, 0, 255)");
}

TEST(Color, HsvConversionsRoundTrip) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue runs from 0 to 1 rather than in degrees. For (0.2, 0.4, 0.8) blue is largest: hue is (4 +
  // (0.2 - 0.4) / 0.6) / 6, saturation 0.6 / 0.8. Grays have no hue and report 0. Pure yellow is
  // spelled out because Color::Yellow() has less green.
  const Case cases[] = {
      {Color::Red(), 0.0f, 1.0f, 1.0f},
      {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
      {Color(1.0f, 1.0f, 0.0f), 1.0f / 6.0f, 1.0f, 1.0f},
      {Color::Magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
      {Color(1.0f, 0.0f, 0.25f), 1.0f - 0.25f / 6.0f, 1.0f, 1.0f},
      {Color(0.2f, 0.4f, 0.8f), (4.0f - 1.0f / 3.0f) / 6.0f, 0.75f, 0.8f},
      {Color(0.5f, 0.5f, 0.5f), 0.0f, 0.0f, 0.5f},
      {Color::Black(), 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float h = -1.0f, s = -1.0f, v = -1.0f;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
    EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
    EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.rgb.ToString();
  }
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red()));
  // Hue wraps, so -1/3 is the same as 2/3, blue. The last flag decides whether a value above 1 is
  // kept or cut to 1.
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::Blue()));
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::White()));
  EXPECT_TRUE(ColorNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f, true), Color(2.0f, 2.0f, 2.0f)));
}

}  // namespace pf_color_test
