#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/JsonValue.h"

namespace engine {

/// Where and why a JSON text failed to parse. `line` and `column` (in bytes) are 1-based; both are
/// 0 in the one case the position is unknown.
struct JsonParseError {
  int line = 0;
  int column = 0;
  std::string message;
};

/// Strict JSON (RFC 8259): UTF-8 text, each member of an object named once, integers within 64 bits
/// (signed, or unsigned past the signed range, which read as plain numbers), values nested at most
/// 256 levels deep. Read by simdjson; a refused text is scanned again for the first fault. Returns
/// nullopt and fills `error` on malformed input; never throws or crashes on any input. Safe to call
/// from several threads at once.
std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError* error = nullptr);

}  // namespace engine
