/*
 * Rasterises glyphs on first request and packs them in rows into one texture, caching their
 * metrics. Glyph() changes pixels on the CPU side and marks the atlas dirty; Flush() must follow
 * before those glyphs are drawn. Filling the texture replaces it, so fetch GetTexture() after
 * requesting glyphs, not before.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/FontFace.h"

namespace engine {

FontAtlas::FontAtlas(const std::string& fontFile, int pixelSize, float outlinePixels)
    : m_face(std::make_unique<FontFace>(fontFile, pixelSize, outlinePixels)),
      m_texture(std::make_shared<Texture2D>(kTextureSize, kTextureSize)),
      m_pixelSize(pixelSize) {
  // A failed face still leaves a usable atlas: at size 20 the ascender is 16, the descender 4 and
  // the line height 23.
  if (!m_face->Ok()) {
    Log::Warning("font unavailable: " + m_face->Error());
    // Metrics still scale with the size so empty text keeps its layout.
    m_ascender = static_cast<float>(pixelSize) * 0.8f;
    m_descender = static_cast<float>(pixelSize) * 0.2f;
    m_lineHeight = static_cast<float>(pixelSize) * 1.15f;
    return;
  }
  m_ascender = m_face->Ascender();
  m_descender = m_face->Descender();
  m_lineHeight = m_face->LineHeight();
  // Texel (0, 0) stays opaque white, so untextured UI could share this texture.
  m_texture->SetPixel(0, 0, Color32(255, 255, 255, 255));
}

FontAtlas::~FontAtlas() = default;

GlyphMetrics FontAtlas::Glyph(uint32_t codepoint) {
  if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) {
    return it->second;
  }
  GlyphMetrics metrics;
  FontFace::Bitmap bitmap;
  if (!m_face->Render(codepoint, bitmap)) {
    // The failure is cached with an advance of half the size, so text keeps its spacing and the
    // glyph is not rendered again on each request.
    metrics.advance = static_cast<float>(m_pixelSize) * 0.5f;
    m_glyphs.emplace(codepoint, metrics);
    return metrics;
  }
  metrics.advance = bitmap.advance;
  // Glyphs without pixels, such as a space, keep their advance but take no room in the atlas.
  if (bitmap.width > 0 && bitmap.height > 0) {
    // The extra 1 leaves a texel between neighbours. With the pen at 1010, a glyph 20 wide would
    // need 1031 of 1024 texels, so it opens a new row above the tallest glyph of the current one.
    if (m_penX + bitmap.width + 1 > kTextureSize) {
      m_penX = 1;
      m_penY += m_rowHeight + 1;
      m_rowHeight = 0;
    }
    if (m_penY + bitmap.height + 1 > kTextureSize) {
      // Full: start over; glyphs cached so far point at pixels about to be reused.
      m_glyphs.clear();
      // A new texture object leaves the old pixels intact for holders of the previous pointer; UVs
      // handed out earlier do not fit the new one.
      m_texture = std::make_shared<Texture2D>(kTextureSize, kTextureSize);
      m_texture->SetPixel(0, 0, Color32(255, 255, 255, 255));
      // Starting at 1 keeps glyphs off the white texel at (0, 0).
      m_penX = 1;
      m_penY = 1;
      m_rowHeight = 0;
    }
    // Atlas rows go bottom-up; the bitmap's rows come top-down.
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const uint8_t a = bitmap.coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                                          static_cast<size_t>(x)];
        // In a bitmap 10 rows high, row 0 goes to m_penY + 9, so uvMin is the glyph's bottom-left
        // corner.
        m_texture->SetPixel(m_penX + x, m_penY + (bitmap.height - 1 - y), Color32(255, 255, 255, a));
      }
    }
    const float inv = 1.0f / static_cast<float>(kTextureSize);
    metrics.width = static_cast<float>(bitmap.width);
    metrics.height = static_cast<float>(bitmap.height);
    metrics.left = static_cast<float>(bitmap.left);
    // A top of 12 and a height of 15 give -3: the glyph reaches 3 pixels below the baseline.
    metrics.bottom = static_cast<float>(bitmap.top - bitmap.height);
    metrics.uvMin = Vector2(static_cast<float>(m_penX) * inv, static_cast<float>(m_penY) * inv);
    metrics.uvMax = Vector2(static_cast<float>(m_penX + bitmap.width) * inv,
                            static_cast<float>(m_penY + bitmap.height) * inv);
    m_penX += bitmap.width + 1;
    m_rowHeight = std::max(m_rowHeight, bitmap.height);
    m_dirty = true;
  }
  m_glyphs.emplace(codepoint, metrics);
  return metrics;
}

void FontAtlas::Flush() {
  // One upload covers all glyphs added since the last call, and nothing is uploaded when there
  // were none.
  if (m_dirty) {
    m_texture->Apply();
    m_dirty = false;
  }
}

}  // namespace engine
