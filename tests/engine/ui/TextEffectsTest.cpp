#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"

namespace {

/// A drawn glyph quad: its lower-left and upper-right corners and colour.
struct TextEffectsQuad {
  engine::Vector2 min;
  engine::Vector2 max;
  engine::Color32 color;
};

/// A text "Hi" on a canvas scaled by 2 (640 x 360 drawn at 1280 x 720), under a canvas group of
/// alpha 0.5, with the effect fields given as JSON; its quads in drawing order.
class TextEffectsTest : public pftest::EngineTest {
 protected:
  std::vector<TextEffectsQuad> Draw(const std::string& effects) {
    pftest::TempDir dir;
    dir.Write("ui.json", R"({"name": "Canvas", "transform": {"type": "RectTransform"},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "m_uiScaleMode": "ScaleWithScreenSize",
                      "m_referenceResolution": [640, 360], "m_matchWidthOrHeight": 0.5}],
      "children": [{"name": "Group", "transform": {"type": "RectTransform", "sizeDelta": [300, 80]},
        "components": [{"type": "CanvasGroup", "m_alpha": 0.5}],
        "children": [{"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [300, 80]},
          "components": [{"type": "Text", "m_text": "Hi", "m_fontSize": 30, "m_alignment": "MiddleCenter",
                          "m_color": [1, 1, 1, 0.8])" +
                             effects + R"(}]}]}]})");
    engine::AssetDatabase assets(dir.Path());
    auto templ = assets.Load<engine::Template>("ui");
    EXPECT_NE(templ, nullptr);
    EXPECT_TRUE(assets.Errors().empty()) << (assets.Errors().empty() ? "" : assets.Errors().front());
    engine::GameObject* made = engine::Instantiate(*templ);
    engine::UiDrawList list;
    engine::UiBuilder::BuildFrame(list, 1280, 720);
    engine::Destroy(made);
    RunFrames(1);
    std::vector<TextEffectsQuad> quads;
    for (size_t v = 0; v + 3 < list.vertices.size(); v += 4) {
      quads.push_back({list.vertices[v].position, list.vertices[v + 2].position, list.vertices[v].color});
    }
    return quads;
  }
  void SetUp() override {
    pftest::EngineTest::SetUp();
    if (!engine::Font::Default()) {
      GTEST_SKIP() << "DejaVu Sans is not installed at " << engine::Font::DefaultFontFile();
    }
  }
};

TEST_F(TextEffectsTest, AShadowAndAnOutlineDrawUnderTheLettersScaledWithTheCanvas) {
  const std::vector<TextEffectsQuad> plain = Draw("");
  ASSERT_EQ(plain.size(), 2u);  // "H" and "i", nothing else by default
  EXPECT_EQ(plain[0].color, engine::Color32(255, 255, 255, 102));

  const std::vector<TextEffectsQuad> drawn = Draw(R"(, "m_outlineWidth": 2, "m_outlineColor": [0, 0, 0.5, 1],
      "m_shadowOffset": [3, -3], "m_shadowColor": [0, 0, 0, 0.5])");
  ASSERT_EQ(drawn.size(), 6u);
  // Back to front: both shadows, both outlines, then the letters where they were without effects.
  for (size_t i = 0; i < 2; ++i) {
    const TextEffectsQuad& shadow = drawn[i];
    const TextEffectsQuad& outline = drawn[2 + i];
    const TextEffectsQuad& letter = drawn[4 + i];
    EXPECT_EQ(letter.min, plain[i].min);
    EXPECT_EQ(letter.max, plain[i].max);
    EXPECT_EQ(letter.color, plain[i].color);
    // Two canvas units at scale 2: the outline reaches about 4 pixels past the letter.
    EXPECT_NEAR(letter.min.x - outline.min.x, 4.0f, 1.0f);
    EXPECT_NEAR(letter.min.y - outline.min.y, 4.0f, 1.0f);
    EXPECT_NEAR(outline.max.x - letter.max.x, 4.0f, 1.5f);
    EXPECT_NEAR(outline.max.y - letter.max.y, 4.0f, 1.5f);
    // The shadow is the outlined letter moved by (3, -3) units: (6, -6) pixels.
    EXPECT_EQ(shadow.min, outline.min + engine::Vector2(6, -6));
    EXPECT_EQ(shadow.max, outline.max + engine::Vector2(6, -6));
    // Effects take the text's alpha (0.8) and the group's (0.5).
    EXPECT_EQ(outline.color, engine::Color32(0, 0, 128, 102));
    EXPECT_EQ(shadow.color, engine::Color32(0, 0, 0, 51));
  }
}

TEST_F(TextEffectsTest, AShadowWithoutAnOutlineIsTheLettersMoved) {
  const std::vector<TextEffectsQuad> plain = Draw("");
  const std::vector<TextEffectsQuad> drawn = Draw(R"(, "m_shadowOffset": [-1, 2])");
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(drawn.size(), 4u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(drawn[i].min, plain[i].min + engine::Vector2(-2, 4));
    EXPECT_EQ(drawn[i].max, plain[i].max + engine::Vector2(-2, 4));
    EXPECT_EQ(drawn[2 + i].min, plain[i].min);
  }
}

}  // namespace
