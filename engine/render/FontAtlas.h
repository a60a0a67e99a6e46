#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontFace;

/// The glyphs of one font at one pixel size, rasterised on demand into one texture (white, with
/// the glyph coverage as alpha). When the texture is full it starts over (its version moves on,
/// so drawn text re-reads its places next frame). A font file that cannot be read gives empty
/// glyphs with a warning once. An outline atlas holds each glyph grown by its outline radius
/// (FontFace), placed around the same pen position and with the same advance as the plain glyph,
/// so the two pictures line up. Main thread only.
class FontAtlas final : public IGlyphSource {
 public:
  /// `outlinePixels` above 0 makes an outline atlas of that radius.
  FontAtlas(const std::string& fontFile, int pixelSize, float outlinePixels = 0.0f);
  ~FontAtlas() override;

  GlyphMetrics Glyph(uint32_t codepoint) override;
  float Ascender() const override { return m_ascender; }
  float Descender() const override { return m_descender; }
  float LineHeight() const override { return m_lineHeight; }

  const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
  int PixelSize() const { return m_pixelSize; }
  /// Uploads glyphs rasterised since the last call (bumps the texture's version when any were).
  void Flush();

  static constexpr int kTextureSize = 1024;

 private:
  std::unique_ptr<FontFace> m_face;
  std::shared_ptr<Texture2D> m_texture;
  std::unordered_map<uint32_t, GlyphMetrics> m_glyphs;
  int m_pixelSize;
  float m_ascender = 0.0f;
  float m_descender = 0.0f;
  float m_lineHeight = 0.0f;
  int m_penX = 1;
  int m_penY = 1;
  int m_rowHeight = 0;
  bool m_dirty = false;
};

}  // namespace engine
