/*
 * Checks the fill settings of the Image component and the polygons that draw a partly filled
 * image. The component tests set the fill amount from code and from a JSON template, and expect
 * the same limits both ways. The polygon tests need no engine fixture: they call the static
 * FillPolygon and judge its result by area and by sample points, so they do not depend on the
 * order or number of its corners.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineTest.h"

namespace {

class ImageTest : public pftest::EngineTest {};

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set;
    float expected;
  };
  // NaN compares false with every bound, so a plain pair of range checks could let it through; it
  // has to end up as 0.
  const std::vector<Case> cases = {{0.45f, 0.45f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  auto* image = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    image->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), c.expected);
  }
}

TEST_F(ImageTest, ContentSetsEveryFieldAndAnOutOfRangeFillIsBroughtIntoRange) {
  pftest::TempDir dir;
  // The fill amount of 1.5 is out of range on purpose, and must read back as 1 after
  // instantiation.
  dir.Write("bar.json", R"({"name": "Bar", "components": [{"type": "Image", "m_color": [1, 0.5, 0.25, 1],
      "m_fillAmount": 1.5, "m_fillMethod": "Horizontal", "m_fillOrigin": 1, "m_type": "Filled"}]})");
  engine::AssetDatabase assets(dir.Path());
  auto templ = assets.Load<engine::Template>("bar");
  ASSERT_NE(templ, nullptr);
  // The message after the macro is evaluated only on failure, so front() is not called on an empty
  // list.
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  auto* image = engine::Instantiate(*templ)->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetColor(), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(image->GetFillMethod(), engine::ImageFillMethod::Horizontal);
  EXPECT_EQ(image->GetFillOrigin(), 1);
  EXPECT_EQ(image->GetImageType(), engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 1.0f);
}

}  // namespace

namespace {

// Area of a polygon in the unit square (shoelace formula).
float ImageTestArea(const std::vector<engine::Vector2>& p) {
  float twice = 0.0f;
  // The modulo joins the last corner back to the first. The result is signed, positive for
  // counter-clockwise corners, so callers take its absolute value.
  for (size_t i = 0; i < p.size(); ++i) {
    const engine::Vector2& a = p[i];
    const engine::Vector2& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

TEST(ImageFillTest, FillPolygonsCoverTheFillAmountFromTheirOrigin) {
  struct Case {
    engine::ImageFillMethod method;
    int origin;
    float amount;
    bool clockwise;
    engine::Vector2 inside;   // a point that must be covered
    engine::Vector2 outside;  // a point that must not
  };
  using M = engine::ImageFillMethod;
  // For the horizontal rows, origin 0 with 0.3 covers x from 0 to 0.3, while origin 1 covers 0.7
  // to 1. The radial rows use quarters and halves, where an even sweep by angle also gives that
  // share of the square's area; at other amounts the two can differ.
  const std::vector<Case> cases = {
      {M::Horizontal, 0, 0.3f, true, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {M::Horizontal, 1, 0.3f, true, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {M::Vertical, 0, 0.5f, true, {0.5f, 0.2f}, {0.5f, 0.8f}},
      {M::Radial360, 0, 0.25f, true, {0.25f, 0.1f}, {0.75f, 0.25f}},   // from the bottom, to the left
      {M::Radial360, 0, 0.25f, false, {0.75f, 0.1f}, {0.25f, 0.25f}},  // counter-clockwise: to the right
      {M::Radial360, 2, 0.5f, true, {0.8f, 0.5f}, {0.2f, 0.5f}},       // from the top, clockwise: right half
      {M::Radial90, 0, 0.5f, true, {0.3f, 0.7f}, {0.7f, 0.3f}},        // lower-left corner, from the top edge
      {M::Radial180, 0, 0.5f, true, {0.2f, 0.5f}, {0.8f, 0.5f}},       // bottom edge, from the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin));
    const std::vector<engine::Vector2> polygon =
        engine::Image::FillPolygon(c.method, c.origin, c.amount, c.clockwise);
    // Must stop the test here, since the lambda below reads the first corner.
    ASSERT_GE(polygon.size(), 3u);
    EXPECT_NEAR(std::abs(ImageTestArea(polygon)), c.amount, 1e-4f);
    // A point is covered when the polygon plus it keeps the same area (it lies inside the fan).
    auto covers = [&](engine::Vector2 q) {
      const engine::Vector2 centre = polygon.front();
      for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const std::vector<engine::Vector2> tri = {centre, polygon[i], polygon[i + 1]};
        const float whole = std::abs(ImageTestArea(tri));
        // A point inside splits the triangle into three parts that add up to the whole, while a
        // point outside gives more. For corners (0,0), (1,0), (0,1) the whole is 0.5, but the
        // point (1,1) gives three parts of 0.5, or 1.5.
        const float parts = std::abs(ImageTestArea({q, polygon[i], polygon[i + 1]})) +
                            std::abs(ImageTestArea({centre, q, polygon[i + 1]})) +
                            std::abs(ImageTestArea({centre, polygon[i], q}));
        // Slivers of almost no area are skipped, because a point in line with one could match its
        // area by accident.
        if (whole > 1e-6f && std::abs(parts - whole) < 1e-4f) {
          return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(covers(c.inside));
    EXPECT_FALSE(covers(c.outside));
  }
  // The two ends of the range: nothing filled gives no corners at all, and a full circle covers
  // the whole square.
  EXPECT_TRUE(engine::Image::FillPolygon(M::Radial360, 0, 0.0f, true).empty());
  EXPECT_NEAR(std::abs(ImageTestArea(engine::Image::FillPolygon(M::Radial360, 3, 1.0f, true))), 1.0f, 1e-4f);
}

}  // namespace
