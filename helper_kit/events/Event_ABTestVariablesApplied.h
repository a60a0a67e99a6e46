#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// A/B-test variables were applied. No payload.
class Event_ABTestVariablesApplied final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 3402142223u;

  Event_ABTestVariablesApplied() : BaseEvent(ID) {}
};

}  // namespace helperkit
