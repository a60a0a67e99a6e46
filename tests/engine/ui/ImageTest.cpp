#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class ImageTest : public pftest::EngineTest {};

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set;
    float expected;
  };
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
  dir.Write("bar.json", R"({"name": "Bar", "components": [{"type": "Image", "m_color": [1, 0.5, 0.25, 1],
      "m_fillAmount": 1.5, "m_fillMethod": "Horizontal", "m_fillOrigin": 1, "m_type": "Filled"}]})");
  engine::AssetDatabase assets(dir.Path());
  auto templ = assets.Load<engine::Template>("bar");
  ASSERT_NE(templ, nullptr);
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
