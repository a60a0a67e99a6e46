#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A font file opened at one pixel size through FreeType (kept out of every other source). With
/// an outline radius it renders each glyph's shape grown by that many pixels on every side (round
/// joins), the picture an outline is drawn from; the advance stays the plain glyph's.
class FontFace {
 public:
  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pen to the bitmap's left edge
    int top = 0;   // baseline to the bitmap's top edge
    float advance = 0.0f;
    std::vector<uint8_t> coverage;  // rows from the top, width bytes each
  };

  /// Opens `file` at `pixelSize`; Ok() tells whether it worked (with Error() saying why).
  /// `outlinePixels` above 0 grows every glyph by that radius.
  FontFace(const std::string& file, int pixelSize, float outlinePixels = 0.0f);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Ok() const { return m_ok; }
  const std::string& Error() const { return m_error; }
  float Ascender() const { return m_ascender; }
  float Descender() const { return m_descender; }
  float LineHeight() const { return m_lineHeight; }
  /// Renders one code point (the font's missing-glyph box when it has none).
  bool Render(uint32_t codepoint, Bitmap& out);
  float OutlinePixels() const { return m_outlinePixels; }

 private:
  bool RenderOutlined(Bitmap& out);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  bool m_ok = false;
  std::string m_error;
  float m_ascender = 0.0f;
  float m_descender = 0.0f;
  float m_lineHeight = 0.0f;
  float m_outlinePixels = 0.0f;
};

}  // namespace engine
