#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// A message box opens or closes; queued by the UI manager.
class MessageBoxEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 1424092531u;

  MessageBoxEvent() : BaseEvent(ID) {}
  MessageBoxEvent(bool isOpening_, bool isError_, int responseMask_)
      : BaseEvent(ID), isOpening(isOpening_), isError(isError_), responseMask(responseMask_) {}

  bool isOpening = false;
  /// An error box (it sounds different).
  bool isError = false;
  /// The buttons shown: a bitwise OR of MessageBoxResponse values.
  int responseMask = 0;
};

}  // namespace helperkit
