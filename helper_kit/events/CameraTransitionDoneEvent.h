#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// A camera transition ended; queued by the camera transition.
class CameraTransitionDoneEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 220025912u;

  CameraTransitionDoneEvent() : BaseEvent(ID) {}
  explicit CameraTransitionDoneEvent(bool isLevelStartTransition_)
      : BaseEvent(ID), isLevelStartTransition(isLevelStartTransition_) {}

  /// Whether it was the transition at the start of a level.
  bool isLevelStartTransition = false;
};

}  // namespace helperkit
