#pragma once

#include <cstdint>

namespace helperkit {

/// Where a change of the coin balance is reported so the coin counter on screen can follow it. The
/// coin display implements it; whoever changes the balance calls it after every change. Main thread
/// only.
class ICurrencyDisplay {
 public:
  virtual ~ICurrencyDisplay() = default;

  /// The balance is now `newAmount` after adding `amountAdded` (negative: spent); the display shows
  /// the change after `delay` seconds of unscaled time.
  virtual void AddCurrencyEvent(std::int64_t newAmount, std::int64_t amountAdded, float delay) = 0;
};

}  // namespace helperkit
