#pragma once

#include <string>

#include "engine/content/JsonValue.h"

namespace engine {

/// JSON text of `value`. `pretty` indents by two spaces and keeps arrays of numbers on one line.
/// Integers print exactly, single-precision numbers in their shortest float form, other numbers
/// in their shortest double form.
std::string WriteJson(const JsonValue& value, bool pretty = true);

}  // namespace engine
