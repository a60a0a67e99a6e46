/*
 * Names the kinds of analytics values and turns a parameter list into compact JSON text.
 */
#include "ads/AnalyticsValue.h"

#include <cmath>

#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"

namespace ads {

// The names must stay in the order of the variant's alternatives, because index() picks them: an
// int64_t has index 1 and gives "long".
const char* AnalyticsValueKindName(const AnalyticsValue& value) {
  static constexpr const char* kNames[] = {"int", "long", "float", "double", "string", "bool", "null"};
  return kNames[value.index()];
}

std::string AnalyticsParametersToJson(const AnalyticsParameters& parameters) {
  engine::JsonValue object = engine::JsonValue::MakeObject();
  for (const auto& [key, value] : parameters) {
    // The visitor is compiled once per alternative, hence the explicit return type that all
    // branches share.
    object.Set(key, std::visit(
                        [](const auto& v) -> engine::JsonValue {
                          using T = std::decay_t<decltype(v)>;
                          if constexpr (std::is_same_v<T, std::monostate>) {
                            return engine::JsonValue();
                          } else if constexpr (std::is_floating_point_v<T>) {
                            // JSON has no NaN or infinity, so these become null.
                            return std::isfinite(v) ? engine::JsonValue(v) : engine::JsonValue();
                          } else {
                            return engine::JsonValue(v);
                          }
                        },
                        value));
  }
  return engine::WriteJson(object, false);
}

}  // namespace ads
