#pragma once

#include <cstdint>

namespace engine {

/// Day of the week with .NET's numbering, Sunday first.
enum class DayOfWeek : std::uint8_t {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6,
};

}  // namespace engine
