/*
 * Checks what gradients and animation curves return at given times, mostly from tables of named
 * cases, and how a gradient is read from and written to JSON. Colour and alpha have separate key
 * lists and are looked up independently, so many cases expect the two to be at different stages.
 * The reading test uses one error list throughout, so its final count also covers the earlier
 * reads.
 */
#include "engine/anim/Gradient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonWriter.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;

struct GradientCase {
  const char* name;
  float time;
  Color expected;
};

// Compares each channel with a small tolerance, since blended values are rarely exact floats.
void GradientExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, BlendAndFixedModesBetweenKeys) {
  // Red at 0.25, blue at 0.75; alpha from 1 at 0 to 0 at 1.
  const Gradient blend(
      {GradientColorKey{Color(1, 0, 0, 1), 0.25f}, GradientColorKey{Color(0, 0, 1, 1), 0.75f}},
      {GradientAlphaKey{1.0f, 0.0f}, GradientAlphaKey{0.0f, 1.0f}});
  // Alpha comes from the alpha keys alone, so on the red key at 0.25 it is already 0.75. Half way,
  // (0.5 - 0.25) / (0.75 - 0.25) = 0.5 mixes red and blue equally. Times outside 0 to 1 are
  // clamped, so 7 reads as 1, where alpha is 0.
  const std::vector<GradientCase> blendCases = {
      {"before the first key holds it", 0.0f, Color(1, 0, 0, 1)},
      {"on a key", 0.25f, Color(1, 0, 0, 0.75f)},
      {"half way", 0.5f, Color(0.5f, 0, 0.5f, 0.5f)},
      {"after the last key holds it", 0.9f, Color(0, 0, 1, 0.1f)},
      {"time is clamped", 7.0f, Color(0, 0, 1, 0)},
      {"so is a negative time", -3.0f, Color(1, 0, 0, 1)},
  };
  for (const GradientCase& c : blendCases) {
    SCOPED_TRACE(c.name);
    GradientExpectColor(blend.Evaluate(c.time), c.expected);
  }
  Gradient fixed = blend;
  fixed.SetMode(engine::GradientMode::Fixed);
  // Fixed mode takes the first key at or after the time. At 0.1 that is red at 0.25 and the alpha
  // key at 1, so alpha is 0; only at exactly 0 does the first alpha key apply.
  const std::vector<GradientCase> fixedCases = {
      {"up to the first key", 0.1f, Color(1, 0, 0, 0)},
      {"just after a key the next one's value", 0.26f, Color(0, 0, 1, 0)},
      {"on the last key", 0.75f, Color(0, 0, 1, 0)},
      {"at the start", 0.0f, Color(1, 0, 0, 1)},
  };
  for (const GradientCase& c : fixedCases) {
    SCOPED_TRACE(c.name);
    GradientExpectColor(fixed.Evaluate(c.time), c.expected);
  }
  // Without keys the result is opaque white, both for a default gradient and for two empty lists.
  GradientExpectColor(Gradient().Evaluate(0.3f), Color(1, 1, 1, 1));
  GradientExpectColor(Gradient({}, {}).Evaluate(0.3f), Color(1, 1, 1, 1));
}

TEST(GradientTest, ContentFormReadsWritesAndReportsMistakes) {
  std::vector<std::string> errors;
  engine::ReadContext ctx("content/ui/fade.json", &errors, nullptr);
  // A colour key is red, green, blue and then time. Green at 1 is listed before red at 0 to show
  // that reading sorts them, and at 0.5 fixed mode gives the later key, green.
  auto json = engine::ParseJson(
      R"({"colorKeys": [[0, 1, 0, 1], [1, 0, 0, 0]], "alphaKeys": [[0.5, 0.5]], "mode": "Fixed"})");
  ASSERT_TRUE(json);
  Gradient g;
  engine::FieldCodec<Gradient>::Read(g, *json, ctx);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(g.ColorKeys().size(), 2u);
  EXPECT_FLOAT_EQ(g.ColorKeys()[0].time, 0.0f) << "keys are sorted by time";
  EXPECT_EQ(g.GetMode(), engine::GradientMode::Fixed);
  GradientExpectColor(g.Evaluate(0.5f), Color(0, 1, 0, 0.5f));

  engine::WriteContext write;
  auto again = engine::ParseJson(engine::WriteJson(engine::FieldCodec<Gradient>::Write(g, write)));
  ASSERT_TRUE(again);
  Gradient copy;
  engine::FieldCodec<Gradient>::Read(copy, *again, ctx);
  EXPECT_TRUE(copy == g) << "written and read back unchanged";

  // Three separate mistakes: a colour key with three numbers instead of four, alpha keys that are
  // not a list, and an unknown field. All are reported in one read.
  auto bad = engine::ParseJson(R"({"colorKeys": [[1, 0, 0]], "alphaKeys": 3, "blend": true})");
  ASSERT_TRUE(bad);
  Gradient untouched;
  engine::FieldCodec<Gradient>::Read(untouched, *bad, ctx);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_TRUE(untouched == Gradient()) << "a gradient with mistakes is left as it was";
  for (const std::string& e : errors) {
    EXPECT_EQ(e.rfind("content/ui/fade.json: /", 0), 0u) << e;
  }
}

struct CurveCase {
  const char* name;
  engine::AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEnds) {
  // The first key leaves with slope 2 and the second is reached with slope 0.
  const engine::AnimationCurve tangents(
      {engine::Keyframe{0, 0, 0, 2, false}, engine::Keyframe{1, 1, 0, 0, false}});
  // Linear from 10 to 20 over 2 s gives 15 at 1 s. Ease in-out follows 3s² - 2s³, so at 0.25 it is
  // 0.1875 - 0.03125 = 0.15625.
  const std::vector<CurveCase> cases = {
      {"linear half way", engine::AnimationCurve::Linear(0, 10, 2, 20), 1.0f, 15.0f},
      {"linear before the start", engine::AnimationCurve::Linear(0, 10, 2, 20), -1.0f, 10.0f},
      {"linear after the end", engine::AnimationCurve::Linear(0, 10, 2, 20), 5.0f, 20.0f},
      {"ease in-out is flat at the ends", engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out is even in the middle", engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Hermite with m0 = 2, m1 = 0: h10 * 2 + h01 at s = 0.5 is 0.125 * 2 + 0.5.
      {"authored slopes", tangents, 0.5f, 0.75f},
      {"an empty curve is 0", engine::AnimationCurve(), 3.0f, 0.0f},
      {"a single key holds", engine::AnimationCurve({engine::Keyframe{1, 4, 0, 0, true}}), 0.0f, 4.0f},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
  }
}

}  // namespace
