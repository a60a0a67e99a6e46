/*
 * Lays out a string with a font atlas of the right pixel size and emits one textured quad per
 * glyph. Populate measures the frame, LayoutFor chooses the font size and atlas, and the glyph
 * boxes are then mapped back along the frame's edges. Glyph coordinates and texture must come from
 * the same atlas, so LayoutFor hands back the one it used.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/UiDrawList.h"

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
}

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

// Without a font the result is empty and the returned atlas null, which Populate takes as nothing
// to draw. `atlasOut` may be null.
TextLayoutResult Text::LayoutFor(Vector2 size, float pixelScale, FontAtlas** atlasOut) const {
  std::shared_ptr<Font> font = GetFont();
  if (atlasOut != nullptr) {
    *atlasOut = nullptr;
  }
  if (!font) {
    return {};
  }
  const TextLayoutSettings settings = SettingsFor(size);
  auto attempt = [&](int fontSize, FontAtlas*& atlas) {
    // Font size 14 at a pixel scale of 1.5 uses a 21 pixel atlas; tiny sizes stop at 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
    atlas = &font->AtlasFor(pixels);
    return TextLayout::Layout(m_text, *atlas, settings);
  };
  FontAtlas* atlas = nullptr;
  TextLayoutResult result;
  if (m_resizeTextForBestFit) {
    // A minimum above the maximum collapses the range to the maximum: 40 and 10 give only 10.
    const int lo = std::max(1, std::min(m_resizeTextMinSize, m_resizeTextMaxSize));
    const int hi = std::max(lo, m_resizeTextMaxSize);
    // Tries the largest size first and stops at the first that fits. If none fits, the layout of
    // the smallest size is kept. Each step lays out the whole text again.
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
  // Corner 0 is the origin, corner 1 lies up from it and corner 3 to its right.
  const Vector2* c = frame.corners;
  const float w = (c[3] - c[0]).Magnitude();
  const float h = (c[1] - c[0]).Magnitude();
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
  const Color32 color(tint);
  // Unit vectors along the frame's edges, so glyphs turn with a rotated frame.
  const Vector2 right = (c[3] - c[0]) / w;
  const Vector2 up = (c[1] - c[0]) / h;
  std::shared_ptr<Texture> texture = atlas->GetTexture();
  for (const PlacedGlyph& g : layout.glyphs) {
    // Snap to whole pixels so glyphs stay crisp.
    const float x0 = std::round(g.box.x);
    const float y0 = std::round(g.box.y);
    const Vector2 bl = c[0] + right * x0 + up * y0;
    const Vector2 q[4] = {bl, bl + up * g.box.height, bl + right * g.box.width + up * g.box.height,
                          bl + right * g.box.width};
    const Vector2 uv[4] = {g.uvMin, Vector2(g.uvMin.x, g.uvMax.y), g.uvMax, Vector2(g.uvMax.x, g.uvMin.y)};
    list.AddQuad(texture, q, uv, color);
  }
}

}  // namespace engine
