#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ads {

/// One analytics parameter value. The analytics services take the five kinds 32-bit and 64-bit
/// integers, 32-bit and 64-bit floats and strings; a boolean or an empty value (std::monostate)
/// can be handed in but has no conversion and is left out where the kinds are checked.
using AnalyticsValue = std::variant<int32_t, int64_t, float, double, std::string, bool, std::monostate>;

/// An event's parameters in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The name of the value's kind ("int", "long", "float", "double", "string", "bool", "null").
const char* AnalyticsValueKindName(const AnalyticsValue& value);

/// The parameters as one JSON object, in their order (a boolean as true or false, an empty value
/// as null; a float that is not finite as null).
std::string AnalyticsParametersToJson(const AnalyticsParameters& parameters);

}  // namespace ads
