#pragma once

#include <string_view>

#include "engine/content/JsonParser.h"

namespace engine {

/// Explains why a JSON text cannot be read: the reader itself only says that it cannot, so a
/// refused text is scanned again here for the first fault, its line, column and reason. Follows the
/// grammar the reader accepts (RFC 8259, UTF-8, integers within 64 bits, members named once,
/// values nested at most 256 levels deep). Runs on any input without throwing or crashing.
class JsonSyntaxCheck {
 public:
  /// The first fault of `text` (1-based line and column in bytes); an empty message when the
  /// text is well-formed.
  static JsonParseError FindFault(std::string_view text);
};

}  // namespace engine
