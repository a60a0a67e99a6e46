#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/FontAtlas.h"

namespace {

/// The coverage (0-255) of the atlas texel `x`, `y` pixels into the glyph's picture (from its
/// lower-left corner); 0 outside the picture.
int FontOutlineCoverage(engine::FontAtlas& atlas, const engine::GlyphMetrics& glyph, int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(glyph.width) || y >= static_cast<int>(glyph.height)) {
    return 0;
  }
  const int size = engine::FontAtlas::kTextureSize;
  const int u = static_cast<int>(std::lround(glyph.uvMin.x * static_cast<float>(size))) + x;
  const int v = static_cast<int>(std::lround(glyph.uvMin.y * static_cast<float>(size))) + y;
  return atlas.GetTexture()->GetPixels32()[static_cast<size_t>(v) * size + static_cast<size_t>(u)].a;
}

std::shared_ptr<engine::Font> FontOutlineFont() {
  return engine::Font::Default();
}

struct FontOutlineCase {
  const char* name;
  uint32_t codepoint;
  float radius;
};

class FontOutlineTest : public ::testing::TestWithParam<FontOutlineCase> {};

// The outline picture is the plain glyph grown by the radius on every side, around the same pen
// position: it covers every inked pixel of the letter, reaches about the radius past its edges,
// and advances the pen as the letter does.
TEST_P(FontOutlineTest, AnOutlineGlyphIsThePlainGlyphGrownByItsRadius) {
  std::shared_ptr<engine::Font> font = FontOutlineFont();
  if (!font) {
    GTEST_SKIP() << "DejaVu Sans is not installed at " << engine::Font::DefaultFontFile();
  }
  const FontOutlineCase c = GetParam();
  engine::FontAtlas& plainAtlas = font->AtlasFor(40);
  engine::FontAtlas& outlineAtlas = font->AtlasFor(40, c.radius);
  ASSERT_NE(&plainAtlas, &outlineAtlas);
  const engine::GlyphMetrics plain = plainAtlas.Glyph(c.codepoint);
  const engine::GlyphMetrics grown = outlineAtlas.Glyph(c.codepoint);
  ASSERT_GT(plain.width, 0.0f);
  EXPECT_EQ(grown.advance, plain.advance);
  EXPECT_NEAR(grown.width, plain.width + 2.0f * c.radius, 1.5f);
  EXPECT_NEAR(grown.height, plain.height + 2.0f * c.radius, 1.5f);
  EXPECT_NEAR(grown.left, plain.left - c.radius, 1.0f);
  EXPECT_NEAR(grown.bottom, plain.bottom - c.radius, 1.0f);

  // Every inked pixel of the letter lies under solid outline.
  const int dx = static_cast<int>(plain.left - grown.left);
  const int dy = static_cast<int>(plain.bottom - grown.bottom);
  int inked = 0;
  int uncovered = 0;
  for (int y = 0; y < static_cast<int>(plain.height); ++y) {
    for (int x = 0; x < static_cast<int>(plain.width); ++x) {
      if (FontOutlineCoverage(plainAtlas, plain, x, y) > 128) {
        ++inked;
        uncovered += FontOutlineCoverage(outlineAtlas, grown, x + dx, y + dy) < 200 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(uncovered, 0);
  // Left of the letter's middle row, within the radius, the outline is drawn; the plain glyph is not.
  const int middle = static_cast<int>(plain.height) / 2;
  int firstInk = 0;
  while (firstInk < static_cast<int>(plain.width) &&
         FontOutlineCoverage(plainAtlas, plain, firstInk, middle) <= 128) {
    ++firstInk;
  }
  const int besideInk = firstInk + dx - static_cast<int>(std::ceil(c.radius * 0.5f));
  EXPECT_GT(FontOutlineCoverage(outlineAtlas, grown, besideInk, middle + dy), 128);
}

INSTANTIATE_TEST_SUITE_P(
    LettersAndRadii, FontOutlineTest,
    ::testing::Values(FontOutlineCase{"I_by_1", 'I', 1.0f}, FontOutlineCase{"I_by_3", 'I', 3.0f},
                      FontOutlineCase{"O_by_2", 'O', 2.0f}, FontOutlineCase{"g_by_2_5", 'g', 2.5f},
                      FontOutlineCase{"star_by_2", 0x2605, 2.0f}),
    [](const ::testing::TestParamInfo<FontOutlineCase>& instance) { return instance.param.name; });

TEST(FontOutlineRadiusTest, RadiiGoInQuarterPixelsUpToAQuarterOfTheSize) {
  struct Case {
    int pixelSize;
    float asked;
    float used;
  };
  const Case cases[] = {
      {32, 0.0f, 0.0f},   {32, -2.0f, 0.0f}, {32, std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {32, 0.05f, 0.25f}, {32, 2.6f, 2.5f},  {32, 2.63f, 2.75f},
      {32, 100.0f, 8.0f}, {8, 3.0f, 2.0f},   {1, 3.0f, 1.0f},  // sizes below 4 draw at 4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Font::OutlineRadiusFor(c.pixelSize, c.asked), c.used)
        << c.pixelSize << " px, " << c.asked << " asked";
  }
}

TEST(FontOutlineRadiusTest, RadiiThatRoundAlikeShareOneAtlasAndTheBoldCutIsItsOwnFont) {
  std::shared_ptr<engine::Font> font = FontOutlineFont();
  if (!font) {
    GTEST_SKIP() << "DejaVu Sans is not installed at " << engine::Font::DefaultFontFile();
  }
  EXPECT_EQ(&font->AtlasFor(30, 2.5f), &font->AtlasFor(30, 2.55f));
  EXPECT_NE(&font->AtlasFor(30, 2.5f), &font->AtlasFor(30, 3.0f));
  EXPECT_EQ(&font->AtlasFor(30, 0.0f), &font->AtlasFor(30));
  std::shared_ptr<engine::Font> bold = engine::Font::DefaultBold();
  ASSERT_NE(bold, nullptr);
  if (bold == font) {
    GTEST_SKIP() << "DejaVu Sans Bold is not installed at " << engine::Font::DefaultBoldFontFile();
  }
  // The bold letters are wider strokes of the same design.
  EXPECT_GT(bold->AtlasFor(30).Glyph('l').width, font->AtlasFor(30).Glyph('l').width);
}

}  // namespace
