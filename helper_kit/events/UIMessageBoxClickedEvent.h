#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"
#include "helper_kit/ui/MessageBoxResponse.h"

namespace helperkit {

/// A message-box button was clicked (or the back key answered); queued by the message box.
class UIMessageBoxClickedEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 3800962434u;

  UIMessageBoxClickedEvent() : BaseEvent(ID) {}
  explicit UIMessageBoxClickedEvent(MessageBoxResponse response_) : BaseEvent(ID), response(response_) {}

  /// The response of the clicked button; 0 (no response) when never set.
  MessageBoxResponse response{};
};

}  // namespace helperkit
