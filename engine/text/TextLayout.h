#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Where text sits in its rectangle.
enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
PF_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

/// What a glyph takes up, in pixels of one font size.
struct GlyphMetrics {
  float advance = 0.0f;
  /// The glyph's picture: size and its lower-left corner relative to the pen on the baseline.
  float width = 0.0f;
  float height = 0.0f;
  float left = 0.0f;
  float bottom = 0.0f;
  /// Its place in the atlas texture (fractions).
  Vector2 uvMin;
  Vector2 uvMax;
};

/// Glyphs of one font at one size (a FontAtlas, or a stand-in in tests).
class IGlyphSource {
 public:
  virtual ~IGlyphSource() = default;
  virtual GlyphMetrics Glyph(uint32_t codepoint) = 0;
  /// Height above the baseline, depth below it (positive), and the line-to-line distance.
  virtual float Ascender() const = 0;
  virtual float Descender() const = 0;
  virtual float LineHeight() const = 0;
};

/// How text fills its rectangle.
struct TextLayoutSettings {
  /// The rectangle's size in pixels.
  Vector2 size;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Break lines at spaces (or inside a word too long for a line) to fit the width.
  bool wrap = true;
  /// Leave out lines that do not fit the height whole.
  bool truncate = true;
  /// Multiplies the line-to-line distance.
  float lineSpacing = 1.0f;
};

/// A glyph placed in the rectangle (origin at its lower-left corner, y up, pixels).
struct PlacedGlyph {
  uint32_t codepoint = 0;
  Rect box;
  Vector2 uvMin;
  Vector2 uvMax;
  int line = 0;
};

/// One laid-out line: its pen start, width and baseline.
struct TextLine {
  float x = 0.0f;
  float baseline = 0.0f;
  float width = 0.0f;
  int firstGlyph = 0;
  int glyphCount = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  /// Lines dropped by truncation (or width overflow with wrapping off counts as fitting).
  bool fits = true;
  /// Height the lines take (line count x line distance).
  float height = 0.0f;
};

/// Lays out UTF-8 text without drawing: line breaks, wrapping and alignment. Any thread, given
/// a glyph source used by one thread.
class TextLayout {
 public:
  TextLayout() = delete;

  /// Code points of UTF-8 text; malformed bytes become U+FFFD.
  static std::vector<uint32_t> DecodeUtf8(std::string_view text);
  /// Lays out `text` ("\n" breaks lines; spaces, tabs and line breaks draw no glyph).
  static TextLayoutResult Layout(std::string_view text, IGlyphSource& glyphs,
                                 const TextLayoutSettings& settings);
};

}  // namespace engine
