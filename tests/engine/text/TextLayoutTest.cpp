/*
 * Checks how text is decoded, broken into lines, aligned in a box and cut to its height. Most
 * layout tests use a glyph source with fixed metrics, so each expected position can be worked out
 * by hand and needs no installed font. The last test runs the same layout on a real font atlas and
 * checks looser bounds, because real metrics depend on the font. Positions are in pixels with y
 * growing upwards, so later lines have smaller baselines.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace {

// Every glyph 10 pixels wide and 12 high; lines 20 apart (ascender 15, descender 5).
class TextLayoutFixedGlyphs final : public engine::IGlyphSource {
 public:
  // The code point is ignored, so a line's width is 10 times its character count, counting the
  // spaces between words.
  engine::GlyphMetrics Glyph(uint32_t) override {
    engine::GlyphMetrics m;
    m.advance = 10.0f;
    m.width = 10.0f;
    m.height = 12.0f;
    return m;
  }
  float Ascender() const override { return 15.0f; }
  float Descender() const override { return 5.0f; }
  float LineHeight() const override { return 20.0f; }
};

std::vector<std::string> TextLayoutLines(const engine::TextLayoutResult& r) {
  // Each line's glyphs as text (spaces draw no glyph, so they do not appear).
  std::vector<std::string> out;
  // All lines share one glyph array, and each line names its slice by first index and count. The
  // cast to char suits ASCII text only.
  for (const engine::TextLine& line : r.lines) {
    std::string s;
    for (int i = 0; i < line.glyphCount; ++i) {
      s += static_cast<char>(r.glyphs[static_cast<size_t>(line.firstGlyph + i)].codepoint);
    }
    out.push_back(s);
  }
  return out;
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
  TextLayoutFixedGlyphs glyphs;
  engine::TextLayoutSettings settings;
  settings.size = engine::Vector2(100, 200);
  const std::string text = "one two three fourfivesixseven\nend";
  engine::TextLayoutResult r = engine::TextLayout::Layout(text, glyphs, settings);
  // A line holds ten characters. "one two" takes 7, and adding " three" would make 13, so it
  // wraps. The 16-letter word starts on a line of its own and is cut after 10 letters, leaving 6
  // for the next.
  EXPECT_EQ(TextLayoutLines(r), (std::vector<std::string>{"onetwo", "three", "fourfivesi", "xseven", "end"}));
  EXPECT_FLOAT_EQ(r.lines[0].width, 70.0f);  // "one two": the space counts, trailing ones do not
  EXPECT_FLOAT_EQ(r.lines[1].width, 50.0f);
  EXPECT_TRUE(r.fits);
  // Five lines at 20 each, well within the box height of 200.
  EXPECT_FLOAT_EQ(r.height, 100.0f);

  // Without wrapping, only the newline ends a line. The first line is then 30 characters, or 300
  // pixels, in a box 100 wide.
  settings.wrap = false;
  r = engine::TextLayout::Layout(text, glyphs, settings);
  EXPECT_EQ(r.lines.size(), 2u);
  EXPECT_FALSE(r.fits);  // runs past the width
}

TEST(TextLayoutTest, AlignmentPlacesTheLinesInTheirBox) {
  TextLayoutFixedGlyphs glyphs;
  engine::TextLayoutSettings settings;
  settings.size = engine::Vector2(100, 100);
  struct Case {
    engine::TextAnchor anchor;
    float firstX;     // pen start of the first line ("abcd", 40 wide)
    float baseline0;  // baseline of the first of two lines
  };
  // The two lines are 40 high together. At the top, the first baseline is 100 - 15 = 85; in the
  // middle the block starts at 70, giving 55; at the bottom it starts at 40, giving 25. Across, 40
  // of 100 pixels are used, so centring leaves 30 on the left and right alignment leaves 60.
  const std::vector<Case> cases = {
      {engine::TextAnchor::UpperLeft, 0.0f, 85.0f},     {engine::TextAnchor::UpperCenter, 30.0f, 85.0f},
      {engine::TextAnchor::UpperRight, 60.0f, 85.0f},   {engine::TextAnchor::MiddleLeft, 0.0f, 55.0f},
      {engine::TextAnchor::MiddleCenter, 30.0f, 55.0f}, {engine::TextAnchor::LowerRight, 60.0f, 25.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    settings.alignment = c.anchor;
    const engine::TextLayoutResult r = engine::TextLayout::Layout("abcd\nab", glyphs, settings);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, c.firstX);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, c.baseline0);
    EXPECT_FLOAT_EQ(r.lines[1].baseline, c.baseline0 - 20.0f);
    EXPECT_FLOAT_EQ(r.glyphs[0].box.x, c.firstX);
    EXPECT_FLOAT_EQ(r.glyphs[0].box.y, c.baseline0);
  }
}

TEST(TextLayoutTest, TruncationDropsLinesThatDoNotFitWhole) {
  TextLayoutFixedGlyphs glyphs;
  engine::TextLayoutSettings settings;
  // Two lines need 40 and three need 60, so the third would be only partly inside.
  settings.size = engine::Vector2(100, 45);
  engine::TextLayoutResult r = engine::TextLayout::Layout("a\nb\nc", glyphs, settings);
  EXPECT_EQ(r.lines.size(), 2u);
  EXPECT_FALSE(r.fits);
  settings.truncate = false;
  r = engine::TextLayout::Layout("a\nb\nc", glyphs, settings);
  EXPECT_EQ(r.lines.size(), 3u);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
  // One sequence each of one, two, three and four bytes.
  EXPECT_EQ(engine::TextLayout::DecodeUtf8("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x99\x82"),
            (std::vector<uint32_t>{'a', 0xE4, 0x20AC, 0x1F642}));
  EXPECT_EQ(engine::TextLayout::DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // A bad byte costs one replacement character and decoding resumes at the next byte, so the x
  // survives.
  EXPECT_EQ(engine::TextLayout::DecodeUtf8("\xFFx"), (std::vector<uint32_t>{0xFFFD, 'x'}));
  EXPECT_EQ(engine::TextLayout::DecodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // overlong
}

TEST(TextLayoutTest, TheDefaultFontRasterisesGlyphsIntoItsAtlas) {
  std::shared_ptr<engine::Font> font = engine::Font::Default();
  if (!font) {
    GTEST_SKIP() << "DejaVu Sans is not installed at " << engine::Font::DefaultFontFile();
  }
  engine::FontAtlas& atlas = font->AtlasFor(32);
  EXPECT_GT(atlas.LineHeight(), 30.0f);
  const engine::GlyphMetrics w = atlas.Glyph('W');
  const engine::GlyphMetrics i = atlas.Glyph('i');
  EXPECT_GT(w.advance, i.advance);
  EXPECT_GT(w.width, 0.0f);
  EXPECT_LT(w.uvMin.x, w.uvMax.x);
  EXPECT_EQ(atlas.Glyph(' ').width, 0.0f);
  engine::TextLayoutSettings settings;
  settings.size = engine::Vector2(200, 100);
  settings.alignment = engine::TextAnchor::MiddleCenter;
  const engine::TextLayoutResult r = engine::TextLayout::Layout("Grüße", atlas, settings);
  // Five glyphs from seven UTF-8 bytes: layout counts code points, not bytes.
  ASSERT_EQ(r.glyphs.size(), 5u);
  EXPECT_GT(r.glyphs[0].box.x, 0.0f);
  // The atlas holds coverage where the glyph lies.
  const auto& texture = atlas.GetTexture();
  // Counts texels over the whole atlas, so the sum covers all glyphs drawn so far rather than one
  // letter.
  int covered = 0;
  for (const engine::Color32& p : texture->GetPixels32()) {
    covered += p.a > 128 ? 1 : 0;
  }
  EXPECT_GT(covered, 50);
}

}  // namespace
