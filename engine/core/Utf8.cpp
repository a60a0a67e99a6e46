/*
 * Steps through text one well-formed sequence at a time. SequenceLength makes the decision; on its
 * zero, FirstInvalid stops, while Escape writes out that single byte and retries at the next one.
 */
#include "engine/core/Utf8.h"

namespace engine {

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  // The first continuation byte's range excludes overlong forms, surrogates and code points
  // above U+10FFFF (the table of well-formed sequences in the Unicode standard, 3.9).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 9F BF would be U+07FF, which fits in two bytes, and ED A0 80 would be the surrogate
    // U+D800.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // The length test comes first, so a sequence cut off by the end is rejected before any byte past
  // it is read.
  if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

std::size_t Utf8::FirstInvalid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      return at;
    }
    at += length;
  }
  return std::string_view::npos;
}

std::string Utf8::Escape(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      // A cut sequence E2 82 at the end becomes "\xE2\x82", one escape per byte.
      const auto bad = static_cast<unsigned char>(text[at]);
      out += "\\x";
      out += kHex[bad >> 4];
      out += kHex[bad & 0xF];
      ++at;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

}  // namespace engine
