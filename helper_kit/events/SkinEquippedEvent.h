#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// A skin was equipped; queued by the skin system.
class SkinEquippedEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 2481136444u;

  SkinEquippedEvent() : BaseEvent(ID) {}
  explicit SkinEquippedEvent(int skinIndex_) : BaseEvent(ID), skinIndex(skinIndex_) {}

  /// Position of the skin in the catalogue.
  int skinIndex = 0;
};

}  // namespace helperkit
