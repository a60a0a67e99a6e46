#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// The review prompt was confirmed with a rating or closed; queued by the prompt.
class Event_ReviewPrompt final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 812260066u;

  Event_ReviewPrompt() : BaseEvent(ID) {}
  explicit Event_ReviewPrompt(int rating_) : BaseEvent(ID), rating(rating_) {}

  /// The chosen rating; 0 when the prompt was closed without rating.
  int rating = 0;
};

}  // namespace helperkit
