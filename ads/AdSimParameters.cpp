/*
 * Reads the simulation's settings from text and holds settings from elsewhere to their ranges.
 * Both Parse and Clamped go through the one table of keys, so a key's name, field and upper limit
 * are the same for each. Parse rejects a bad value outright, while Clamped corrects it and reports
 * the change.
 */
#include "ads/AdSimParameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ads {

namespace {

constexpr float kAdSimMaxLatency = 60.0f;

struct AdSimKey {
  std::string_view name;
  float AdSimParameters::*field;
  float max;
};

// The key lists in Parse's error texts are written by hand and must be kept in step with this
// table.
constexpr AdSimKey kAdSimKeys[] = {
    {"fill", &AdSimParameters::fill, 1.0f},
    {"fail", &AdSimParameters::fail, 1.0f},
    {"early-close", &AdSimParameters::earlyClose, 1.0f},
    {"latency", &AdSimParameters::latency, kAdSimMaxLatency},
};

std::string AdSimRange(const AdSimKey& key) {
  // Knows just two ranges; a key with another maximum needs its own text here.
  return key.max == 1.0f ? "0 to 1" : "0 to 60 seconds";
}

}  // namespace

std::optional<AdSimParameters> AdSimParameters::Parse(std::string_view text, std::string& error) {
  AdSimParameters parameters;
  if (text.empty()) {
    error = "expected key=value pairs (fill, fail, early-close, latency)";
    return std::nullopt;
  }
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further comma the pair runs to the end of the text. For "fill=0.8,fail=0.1" the
    // pairs start at 0 and 9, and the next start, 18, is past the size of 17 and ends the loop. A
    // trailing comma leaves an empty pair, which is refused.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view pair = text.substr(start, comma - start);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
      error = "'" + std::string(pair) + "' is not key=value";
      return std::nullopt;
    }
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    const AdSimKey* key = nullptr;
    for (const AdSimKey& candidate : kAdSimKeys) {
      if (candidate.name == name) {
        key = &candidate;
      }
    }
    if (key == nullptr) {
      error = "unknown key '" + std::string(name) + "' (fill, fail, early-close, latency)";
      return std::nullopt;
    }
    float number = 0.0f;
    const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check refuses trailing characters such as "0.5x"; NaN needs the finite check because
    // it passes both range comparisons.
    if (code != std::errc() || end != value.data() + value.size() || !std::isfinite(number) ||
        number < 0.0f || number > key->max) {
      error = std::string(name) + " takes a number from " + AdSimRange(*key) + ", not '" +
              std::string(value) + "'";
      return std::nullopt;
    }
    parameters.*(key->field) = number;
    start = comma + 1;
  }
  return parameters;
}

AdSimParameters AdSimParameters::Clamped(std::string& warning) const {
  AdSimParameters clamped = *this;
  warning.clear();
  for (const AdSimKey& key : kAdSimKeys) {
    float& value = clamped.*(key.field);
    const float held = std::isfinite(value) ? std::clamp(value, 0.0f, key.max) : 0.0f;
    // NaN differs even from itself, so it is replaced by 0 and reported too.
    if (held != value) {
      warning += (warning.empty() ? "" : ", ") + std::string(key.name) + " held to " + AdSimRange(key);
      value = held;
    }
  }
  return clamped;
}

}  // namespace ads
