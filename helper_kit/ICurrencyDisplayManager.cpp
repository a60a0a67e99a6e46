/*
 * Implements the coin display that does nothing: both overrides discard their arguments, and
 * Null() returns one shared static object, built on the first call.
 */
#include "helper_kit/ICurrencyDisplayManager.h"

namespace helperkit {

namespace {

class NullCurrencyDisplayManager final : public ICurrencyDisplayManager {
 public:
  void Create(std::int64_t /*coins*/, ISettings* /*settings*/) override {}
  void AddCurrencyEvent(std::int64_t /*newAmount*/, std::int64_t /*amountAdded*/, float /*delay*/) override {}
};

}  // namespace

ICurrencyDisplayManager& ICurrencyDisplayManager::Null() {
  static NullCurrencyDisplayManager display;
  return display;
}

}  // namespace helperkit
