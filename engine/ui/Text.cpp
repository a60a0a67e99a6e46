/*
 * Turns a string into glyph quads at each draw. Populate measures the rectangle from its corners,
 * LayoutFor picks a font size and atlas and lays the text out, and the two pass helpers turn that
 * single layout into up to three layers of quads. The layers share glyph positions, so shadow and
 * outline line up with the letters. No layout is kept between draws, so best fit repeats its
 * search each time.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/render/UiDrawList.h"

namespace engine {

PF_DEFINE_COMPONENT(Text) {
  type.Field("m_text", &Text::m_text);
  type.Field("m_font", &Text::m_font);
  type.Field("m_fontSize", &Text::m_fontSize);
  type.Field("m_alignment", &Text::m_alignment);
  type.Field("m_horizontalOverflow", &Text::m_horizontalOverflow);
  type.Field("m_verticalOverflow", &Text::m_verticalOverflow);
  type.Field("m_lineSpacing", &Text::m_lineSpacing);
  type.Field("m_resizeTextForBestFit", &Text::m_resizeTextForBestFit);
  type.Field("m_resizeTextMinSize", &Text::m_resizeTextMinSize);
  type.Field("m_resizeTextMaxSize", &Text::m_resizeTextMaxSize);
  type.Field("m_outlineWidth", &Text::m_outlineWidth);
  type.Field("m_outlineColor", &Text::m_outlineColor);
  type.Field("m_shadowOffset", &Text::m_shadowOffset);
  type.Field("m_shadowColor", &Text::m_shadowColor);
}

namespace {

/// One picture of every laid-out glyph: the glyphs of `source` (the layout's own atlas, or its
/// outline atlas) around each glyph's pen position, moved by `offset` whole pixels.
struct TextGlyphPass {
  std::shared_ptr<Texture> texture;
  // Runs in step with `uvs`: entry i of both describes the same glyph, corners lower-left,
  // upper-left, upper-right, lower-right.
  std::vector<std::array<Vector2, 4>> quads;
  std::vector<std::array<Vector2, 4>> uvs;
};

// `atlas` must be the one the layout was made with, because the shift to `source`'s picture is
// measured against its metrics.
TextGlyphPass TextPlaceGlyphs(const TextLayoutResult& layout, FontAtlas& atlas, FontAtlas& source,
                              Vector2 offset, const Vector2 (&corners)[4], Vector2 right, Vector2 up) {
  TextGlyphPass pass;
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphMetrics plain = atlas.Glyph(g.codepoint);
    const GlyphMetrics picture = &source == &atlas ? plain : source.Glyph(g.codepoint);
    // A glyph with no picture adds no quad; the other glyphs keep their places, which come from
    // the layout.
    if (picture.width <= 0.0f || picture.height <= 0.0f) {
      continue;
    }
    // Snap to whole pixels so glyphs stay crisp; the outline's picture differs from the plain
    // one by whole pixels, so both snap alike.
    const float x0 = std::round(g.box.x) + (picture.left - plain.left) + offset.x;
    // With box.y 10.4, plain bottom 2 and picture bottom -1, y0 is 10 - 3 = 7, so the grown
    // picture starts 3 pixels lower.
    const float y0 = std::round(g.box.y) + (picture.bottom - plain.bottom) + offset.y;
    // x0 and y0 are distances along the rectangle's own edges, so a rotated element gets rotated
    // text.
    const Vector2 bl = corners[0] + right * x0 + up * y0;
    pass.quads.push_back({bl, bl + up * picture.height, bl + right * picture.width + up * picture.height,
                          bl + right * picture.width});
    pass.uvs.push_back({picture.uvMin, Vector2(picture.uvMin.x, picture.uvMax.y), picture.uvMax,
                        Vector2(picture.uvMax.x, picture.uvMin.y)});
  }
  // Glyphs first met above were rasterised just now.
  source.Flush();
  pass.texture = source.GetTexture();
  return pass;
}

void TextAddPass(UiDrawList& list, const TextGlyphPass& pass, Color32 color) {
  for (size_t i = 0; i < pass.quads.size(); ++i) {
    const Vector2 q[4] = {pass.quads[i][0], pass.quads[i][1], pass.quads[i][2], pass.quads[i][3]};
    const Vector2 uv[4] = {pass.uvs[i][0], pass.uvs[i][1], pass.uvs[i][2], pass.uvs[i][3]};
    list.AddQuad(pass.texture, q, uv, color);
  }
}

Color32 TextEffectColor(Color color, float alpha) {
  color.a *= alpha;
  return Color32(color);
}

}  // namespace

std::shared_ptr<Font> Text::GetFont() const {
  return m_font ? m_font : Font::Default();
}

TextLayoutSettings Text::SettingsFor(Vector2 size) const {
  TextLayoutSettings settings;
  settings.size = size;
  settings.alignment = m_alignment;
  settings.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
  settings.truncate = m_verticalOverflow == VerticalWrapMode::Truncate;
  settings.lineSpacing = m_lineSpacing;
  return settings;
}

TextLayoutResult Text::LayoutFor(Vector2 size, float pixelScale, FontAtlas** atlasOut) const {
  std::shared_ptr<Font> font = GetFont();
  // Cleared before the font test, so the early return leaves the caller a null to check.
  if (atlasOut != nullptr) {
    *atlasOut = nullptr;
  }
  if (!font) {
    return {};
  }
  const TextLayoutSettings settings = SettingsFor(size);
  auto attempt = [&](int fontSize, FontAtlas*& atlas) {
    // Size 14 at scale 1.5 asks for 21 pixels; the floor of 1 covers sizes that round to zero.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
    atlas = &font->AtlasFor(pixels);
    return TextLayout::Layout(m_text, *atlas, settings);
  };
  FontAtlas* atlas = nullptr;
  TextLayoutResult result;
  if (m_resizeTextForBestFit) {
    // Reversed limits collapse to the smaller one: min 40 and max 10 give lo = hi = 10. As hi is
    // never below lo, the loop runs at least once and sets the atlas.
    const int lo = std::max(1, std::min(m_resizeTextMinSize, m_resizeTextMaxSize));
    const int hi = std::max(lo, m_resizeTextMaxSize);
    // If no size fits, the layout for `lo` remains as the result. Each step is a full layout, up
    // to 31 with the default limits.
    for (int s = hi; s >= lo; --s) {
      result = attempt(s, atlas);
      if (result.fits && result.height <= size.y + 1e-3f) {
        break;
      }
    }
  } else {
    result = attempt(m_fontSize, atlas);
  }
  if (atlasOut != nullptr) {
    *atlasOut = atlas;
  }
  return result;
}

void Text::Populate(UiDrawList& list, const UiQuadFrame& frame) {
  if (m_text.empty()) {
    return;
  }
  const Vector2* c = frame.corners;
  // Edge lengths rather than coordinate differences, so rotation does not change the layout size.
  const float w = (c[3] - c[0]).Magnitude();
  const float h = (c[1] - c[0]).Magnitude();
  // Also keeps the divisions by w and h below from dividing by zero.
  if (w <= 0.0f || h <= 0.0f) {
    return;
  }
  FontAtlas* atlas = nullptr;
  const TextLayoutResult layout = LayoutFor(Vector2(w, h), frame.pixelScale, &atlas);
  if (atlas == nullptr) {
    return;
  }
  atlas->Flush();
  Color tint = GetDrawColor();
  tint.a *= frame.alpha;
  const Vector2 right = (c[3] - c[0]) / w;
  const Vector2 up = (c[1] - c[0]) / h;
  const Vector2(&corners)[4] = frame.corners;

  FontAtlas* outline = nullptr;
  if (m_outlineWidth > 0.0f) {
    if (std::shared_ptr<Font> font = GetFont()) {
      // Takes the pixel size from the chosen atlas, not from `m_fontSize`, so the outline matches
      // the size best fit settled on.
      outline = &font->AtlasFor(atlas->PixelSize(), m_outlineWidth * frame.pixelScale);
    }
  }
  // Rounded to whole pixels like the glyphs; an offset of 0.3 units at scale 1 becomes 0 and draws
  // no shadow.
  const Vector2 shadow(std::round(m_shadowOffset.x * frame.pixelScale),
                       std::round(m_shadowOffset.y * frame.pixelScale));
  // Back to front: the shadow of the whole text, its outline, then the letters, so no outline
  // covers a neighbouring letter.
  if (shadow.x != 0.0f || shadow.y != 0.0f) {
    FontAtlas& source = outline != nullptr ? *outline : *atlas;
    TextAddPass(list, TextPlaceGlyphs(layout, *atlas, source, shadow, corners, right, up),
                TextEffectColor(m_shadowColor, tint.a));
  }
  if (outline != nullptr) {
    TextAddPass(list, TextPlaceGlyphs(layout, *atlas, *outline, Vector2(0.0f, 0.0f), corners, right, up),
                TextEffectColor(m_outlineColor, tint.a));
  }
  TextAddPass(list, TextPlaceGlyphs(layout, *atlas, *atlas, Vector2(0.0f, 0.0f), corners, right, up),
              Color32(tint));
}

}  // namespace engine
