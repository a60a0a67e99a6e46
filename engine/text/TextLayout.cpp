/*
 * Turns UTF-8 text into positioned glyph boxes. Bytes become code points, code points become
 * paragraphs and then measured lines, and after trimming and truncation each line gets its place
 * from the alignment. The glyph source is asked for the same code point while measuring and again
 * while placing, so it must answer alike for widths and pen positions to agree. Vertical placement
 * has to wait until the final line count is known.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A bad sequence costs one byte, not its whole length, so decoding resumes at the very next byte
// and a valid character behind a broken lead byte survives. A lone E2 82 at the end therefore
// gives two U+FFFD.
std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= text.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest value that needs each sequence length, indexed by continuation bytes. It rejects
    // overlong forms: C0 80 decodes to 0, which is below 0x80.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

// Between steps, `width` equals the summed advances of `codepoints`, so both must change together.
struct TextLayoutLine {
  std::vector<uint32_t> codepoints;
  float width = 0.0f;
};

bool TextLayoutIsSpace(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x00A0;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, IGlyphSource& glyphs,
                                    const TextLayoutSettings& settings) {
  TextLayoutResult result;
  const std::vector<uint32_t> cps = DecodeUtf8(text);
  const float maxWidth = std::max(0.0f, settings.size.x);
  auto advance = [&glyphs](uint32_t cp) { return glyphs.Glyph(cp == '\t' ? ' ' : cp).advance; };

  // Break into lines: paragraphs at "\n", then words by width when wrapping.
  std::vector<TextLayoutLine> lines;
  std::vector<uint32_t> paragraph;
  // Ends the current paragraph and always adds at least one line, so an empty paragraph still
  // takes up height.
  auto flushParagraph = [&]() {
    TextLayoutLine line;
    size_t i = 0;
    while (i < paragraph.size()) {
      // One word and the spaces before it.
      size_t spaceStart = i;
      while (i < paragraph.size() && TextLayoutIsSpace(paragraph[i])) {
        ++i;
      }
      size_t wordStart = i;
      while (i < paragraph.size() && !TextLayoutIsSpace(paragraph[i])) {
        ++i;
      }
      float spaceWidth = 0.0f;
      for (size_t k = spaceStart; k < wordStart; ++k) {
        spaceWidth += advance(paragraph[k]);
      }
      float wordWidth = 0.0f;
      for (size_t k = wordStart; k < i; ++k) {
        wordWidth += advance(paragraph[k]);
      }
      const bool lineHasText = !line.codepoints.empty();
      // The 1e-3 slack keeps a line that fits exactly from wrapping through float rounding. Spaces
      // opening a paragraph are kept, since the line is still empty then.
      if (settings.wrap && lineHasText && line.width + spaceWidth + wordWidth > maxWidth + 1e-3f) {
        lines.push_back(std::move(line));
        line = TextLayoutLine();
        spaceWidth = 0.0f;
        spaceStart = wordStart;  // spaces at a wrap are dropped
      }
      for (size_t k = spaceStart; k < wordStart; ++k) {
        line.codepoints.push_back(paragraph[k]);
      }
      line.width += spaceWidth;
      for (size_t k = wordStart; k < i; ++k) {
        const float a = advance(paragraph[k]);
        // A word longer than a whole line breaks inside.
        if (settings.wrap && !line.codepoints.empty() && line.width + a > maxWidth + 1e-3f) {
          lines.push_back(std::move(line));
          line = TextLayoutLine();
        }
        line.codepoints.push_back(paragraph[k]);
        line.width += a;
      }
    }
    lines.push_back(std::move(line));
    paragraph.clear();
  };
  for (uint32_t cp : cps) {
    if (cp == '\n') {
      // Dropping "\r" makes "\r\n" act as a single break.
      flushParagraph();
    } else if (cp != '\r') {
      paragraph.push_back(cp);
    }
  }
  // The last paragraph has no "\n" to flush it; empty text thus yields one empty line.
  flushParagraph();
  // Trailing spaces take no room for alignment.
  for (TextLayoutLine& line : lines) {
    while (!line.codepoints.empty() && TextLayoutIsSpace(line.codepoints.back())) {
      line.width -= advance(line.codepoints.back());
      line.codepoints.pop_back();
    }
  }

  const float distance = glyphs.LineHeight() * settings.lineSpacing;
  if (settings.truncate && distance > 0.0f) {
    // Height 50 at distance 20 gives floor(2.501) = 2 lines. Lines are cut from the end whatever
    // the alignment.
    const auto fitting = static_cast<size_t>(std::max(0.0f, std::floor(settings.size.y / distance + 1e-3f)));
    if (lines.size() > fitting) {
      lines.resize(fitting);
      result.fits = false;
    }
  }
  for (const TextLayoutLine& line : lines) {
    if (line.width > maxWidth + 1e-3f) {
      result.fits = false;
    }
  }
  const float blockHeight = distance * static_cast<float>(lines.size());
  result.height = blockHeight;
  // Relies on TextAnchor's numbering in rows of three: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(settings.alignment) % 3;
  const int row = static_cast<int>(settings.alignment) / 3;
  float blockTop = settings.size.y;
  if (row == 1) {
    blockTop = settings.size.y * 0.5f + blockHeight * 0.5f;
  } else if (row == 2) {
    blockTop = blockHeight;
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    const TextLayoutLine& line = lines[l];
    TextLine placed;
    placed.width = line.width;
    placed.x = column == 0   ? 0.0f
               : column == 1 ? (settings.size.x - line.width) * 0.5f
                             : settings.size.x - line.width;
    // With y up, lines step downwards: height 100, a centred block of 40 and ascender 15 put the
    // first baseline at 70 - 15 = 55.
    placed.baseline = blockTop - glyphs.Ascender() - distance * static_cast<float>(l);
    placed.firstGlyph = static_cast<int>(result.glyphs.size());
    float pen = placed.x;
    for (uint32_t cp : line.codepoints) {
      const GlyphMetrics m = glyphs.Glyph(cp == '\t' ? ' ' : cp);
      if (!TextLayoutIsSpace(cp) && m.width > 0.0f && m.height > 0.0f) {
        PlacedGlyph g;
        g.codepoint = cp;
        g.box = Rect(pen + m.left, placed.baseline + m.bottom, m.width, m.height);
        g.uvMin = m.uvMin;
        g.uvMax = m.uvMax;
        g.line = static_cast<int>(l);
        result.glyphs.push_back(g);
      }
      // The pen moves even when no glyph was stored, which is how spaces leave their gap.
      pen += m.advance;
    }
    placed.glyphCount = static_cast<int>(result.glyphs.size()) - placed.firstGlyph;
    result.lines.push_back(placed);
  }
  return result;
}

}  // namespace engine
