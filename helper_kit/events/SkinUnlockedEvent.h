#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// A skin was unlocked; queued by the skin system.
class SkinUnlockedEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 2131343020u;

  SkinUnlockedEvent() : BaseEvent(ID) {}
  SkinUnlockedEvent(int skinIndex_, std::string unlockSource_)
      : BaseEvent(ID), skinIndex(skinIndex_), unlockSource(std::move(unlockSource_)) {}

  /// Position of the skin in the catalogue.
  int skinIndex = 0;
  /// How it was unlocked (the skin system's source strings).
  std::string unlockSource;
};

}  // namespace helperkit
