#pragma once

#include <optional>
#include <string_view>

#include "engine/content/JsonParser.h"

namespace benchbaseline {

/// The engine's former hand-written JSON reader: the same nodes and error texts as
/// engine::ParseJson, for comparing the two in one run.
std::optional<engine::JsonValue> HandWrittenParseJson(std::string_view text,
                                                      engine::JsonParseError* error = nullptr);

}  // namespace benchbaseline
