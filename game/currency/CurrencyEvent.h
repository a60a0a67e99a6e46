#pragma once

#include <cstdint>
#include <optional>

#include "helper_kit/Timer.h"

namespace game {

/// A gain of coins waiting for its flying icons: the balance after it, the amount gained, the
/// delay before the icons fly (unscaled seconds) and, once first processed, the delay's timer.
struct CurrencyEvent {
  std::int64_t newAmount = 0;
  std::int64_t amountAdded = 0;
  float delay = 0.0f;
  std::optional<helperkit::Timer> flyerSpawnTimer;
};

}  // namespace game
