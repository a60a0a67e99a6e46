#pragma once

#include <cstdint>

#include "helper_kit/ICurrencyDisplay.h"

namespace helperkit {

class ISettings;

/// The coin display as the application controller starts it: the animated coin counter shown in
/// the UI. The controller creates it with the saved balance once the save data is loaded and
/// then hands it to the save manager, which reports every balance change to it. Null() does
/// nothing, for runs without a coin display. Main thread only.
class ICurrencyDisplayManager : public ICurrencyDisplay {
 public:
  /// Starts showing `coins`; `settings` (which must outlive the display) says whether the
  /// counter's vibration is on.
  virtual void Create(std::int64_t coins, ISettings* settings) = 0;

  /// A display that ignores every call.
  static ICurrencyDisplayManager& Null();
};

}  // namespace helperkit
