#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/JsonValue.h"

namespace engine {

/// Where and why a JSON text failed to parse.
struct JsonParseError {
  int line = 0;
  int column = 0;
  std::string message;
};

/// Strict JSON (RFC 8259) parser with a nesting limit of 256. Returns nullopt and fills `error`
/// on malformed input; never throws or crashes on any input.
std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError* error = nullptr);

}  // namespace engine
