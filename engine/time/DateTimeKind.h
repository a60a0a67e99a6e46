#pragma once

#include <cstdint>

namespace engine {

/// Whether a DateTime is a UTC moment, a local clock reading, or neither; the values are .NET's.
enum class DateTimeKind : std::uint8_t {
  Unspecified = 0,
  Utc = 1,
  Local = 2,
};

}  // namespace engine
