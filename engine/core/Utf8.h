#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Checks of UTF-8 text from outside (content, files): well-formed UTF-8 is what every text of the
/// game is, and what JSON output must be.
class Utf8 {
 public:
  /// Whether `text` is well-formed UTF-8: no stray continuation bytes, no cut sequences, no
  /// overlong forms, no surrogates (U+D800-U+DFFF), nothing above U+10FFFF.
  static bool IsValid(std::string_view text) { return FirstInvalid(text) == std::string_view::npos; }
  /// Byte offset of the first byte that starts no well-formed sequence, or npos.
  static std::size_t FirstInvalid(std::string_view text);
  /// `text` with each byte that is not part of a well-formed sequence written as "\xNN" (upper
  /// case hex), so that a message quoting outside text is valid UTF-8 itself.
  static std::string Escape(std::string_view text);
  /// Length in bytes (1 to 4) of the well-formed sequence starting at `text[at]`, 0 when none
  /// starts there. `at` must be inside `text`.
  static std::size_t SequenceLength(std::string_view text, std::size_t at);
};

}  // namespace engine
