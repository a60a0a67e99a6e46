#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace helperkit {

/// One thing a slot machine's reel can show and the player can pick.
class ISlotItem {
 public:
  virtual ~ISlotItem() = default;
  /// The icon the reel shows for it (may be null: the reel image is left blank).
  virtual std::shared_ptr<engine::Sprite> GetIcon() const = 0;
};

}  // namespace helperkit
