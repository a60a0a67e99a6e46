#pragma once

#include <cstdint>
#include <string>

namespace ads {

/// A network's report that one advertisement earned money: the value in micro-units of the
/// currency (1,000,000 = one unit) and the ISO currency code the network reported.
struct AdPaidEvent {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

}  // namespace ads
