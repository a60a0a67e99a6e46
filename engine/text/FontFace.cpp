/*
 * Rasterises single glyphs of one font file at one pixel size with FreeType, plain or grown by an
 * outline. The constructor opens everything and sets m_ok last; a failure leaves a message in
 * m_error, and Render then returns false. Whether a stroker was made decides the path: plain
 * glyphs are drawn in the face's own slot, outlined ones on a copy.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace engine {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  // Order matters: closing the library also frees its faces, so the stroker and face go first. The
  // null tests cover a constructor that stopped partway.
  ~Impl() {
    if (stroker != nullptr) {
      FT_Stroker_Done(stroker);
    }
    if (face != nullptr) {
      FT_Done_Face(face);
    }
    if (library != nullptr) {
      FT_Done_FreeType(library);
    }
  }
};

namespace {

void FontFaceCopyBitmap(const FT_Bitmap& bitmap, FontFace::Bitmap& out) {
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    // `pitch` is the byte step between source rows and can exceed the width, while the output is
    // packed. With width 5 and pitch 8, row 2 is read from byte 16 and written at 10.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
  }
}

}  // namespace

FontFace::FontFace(const std::string& file, int pixelSize, float outlinePixels)
    : m_impl(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&m_impl->library) != 0) {
    m_error = "the font library cannot start";
    return;
  }
  if (FT_New_Face(m_impl->library, file.c_str(), 0, &m_impl->face) != 0) {
    m_error = "cannot open the font file " + file;
    return;
  }
  if (FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) != 0) {
    m_error = "the font cannot be drawn at this size";
    return;
  }
  if (outlinePixels > 0.0f) {
    if (FT_Stroker_New(m_impl->library, &m_impl->stroker) != 0) {
      m_error = "the font library cannot draw outlines";
      return;
    }
    // Round caps and joins: the grown shape keeps an even width around corners at any radius.
    FT_Stroker_Set(m_impl->stroker, static_cast<FT_Fixed>(std::lround(outlinePixels * 64.0f)),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    m_outlinePixels = outlinePixels;
  }
  // FreeType gives these in 1/64 pixel. The descender is negative below the baseline, so -320
  // becomes a positive 5.
  const FT_Size_Metrics& metrics = m_impl->face->size->metrics;
  m_ascender = static_cast<float>(metrics.ascender) / 64.0f;
  m_descender = -static_cast<float>(metrics.descender) / 64.0f;
  m_lineHeight = static_cast<float>(metrics.height) / 64.0f;
  m_ok = true;
}

FontFace::~FontFace() = default;

bool FontFace::Render(uint32_t codepoint, Bitmap& out) {
  if (!m_ok) {
    return false;
  }
  // A codepoint the font lacks gives index 0, the font's missing-glyph shape, so it does not count
  // as a failure here.
  FT_UInt index = FT_Get_Char_Index(m_impl->face, codepoint);
  if (FT_Load_Glyph(m_impl->face, index, m_impl->stroker != nullptr ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT) !=
      0) {
    return false;
  }
  if (m_impl->stroker != nullptr) {
    return RenderOutlined(out);
  }
  if (FT_Render_Glyph(m_impl->face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  const FT_GlyphSlot slot = m_impl->face->glyph;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  FontFaceCopyBitmap(slot->bitmap, out);
  return true;
}

// Expects Render to have loaded the glyph into the face's slot. FT_Get_Glyph makes a copy, which
// must be freed on each way out.
bool FontFace::RenderOutlined(Bitmap& out) {
  const FT_GlyphSlot slot = m_impl->face->glyph;
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) {
    return false;
  }
  // The outer border of the stroke is the glyph grown by the radius: counters shrink, strokes
  // widen, and filled it covers the whole plain glyph.
  if (glyph->format == FT_GLYPH_FORMAT_OUTLINE && FT_Glyph_StrokeBorder(&glyph, m_impl->stroker, 0, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  // The last argument frees the source glyph and puts the bitmap in its place, so a single
  // FT_Done_Glyph is enough at the end.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  const auto bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  out.left = bitmapGlyph->left;
  out.top = bitmapGlyph->top;
  // Taken from the slot, not the grown glyph, so an outline does not change the text's spacing.
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  FontFaceCopyBitmap(bitmapGlyph->bitmap, out);
  FT_Done_Glyph(glyph);
  return true;
}

}  // namespace engine
