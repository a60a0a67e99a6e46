/*
 * Wraps a FreeType face at one fixed pixel size and renders single glyphs to 8-bit coverage. The
 * constructor opens the library, the face and the size in turn; any failure stores an error and
 * leaves m_ok false, after which Render refuses every call.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face belongs to the library, so it is released first. The null checks cover a constructor
  // that stopped partway.
  ~Impl() {
    if (face != nullptr) {
      FT_Done_Face(face);
    }
    if (library != nullptr) {
      FT_Done_FreeType(library);
    }
  }
};

FontFace::FontFace(const std::string& file, int pixelSize) : m_impl(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&m_impl->library) != 0) {
    m_error = "the font library cannot start";
    return;
  }
  if (FT_New_Face(m_impl->library, file.c_str(), 0, &m_impl->face) != 0) {
    m_error = "cannot open the font file " + file;
    return;
  }
  // A width of 0 means the same as the height.
  if (FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) != 0) {
    m_error = "the font cannot be drawn at this size";
    return;
  }
  const FT_Size_Metrics& metrics = m_impl->face->size->metrics;
  // FreeType gives these metrics in 1/64 pixel, so 1216 becomes 19. Its descender is negative
  // below the baseline; the sign is flipped to store a positive depth.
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
  // An unmapped codepoint gives index 0, the font's missing-glyph shape, so it still renders
  // successfully.
  FT_UInt index = FT_Get_Char_Index(m_impl->face, codepoint);
  if (FT_Load_Glyph(m_impl->face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(m_impl->face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  const FT_GlyphSlot slot = m_impl->face->glyph;
  out.width = static_cast<int>(slot->bitmap.width);
  out.height = static_cast<int>(slot->bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    // Source rows are pitch bytes apart, which may exceed the width; copying row by row packs them
    // tightly. The copy is needed because the next load overwrites the slot.
    const unsigned char* row = slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch;
    std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
  }
  return true;
}

}  // namespace engine
