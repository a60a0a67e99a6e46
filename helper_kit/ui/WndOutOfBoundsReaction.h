#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// What a tap outside a window's rectangle does.
enum class WndOutOfBoundsReaction : int32_t {
  None = 0,
  /// The UI manager deactivates the window (kept for reuse).
  Disable = 1,
  /// The UI manager removes the window.
  Destroy = 2,
};
PF_ENUM(WndOutOfBoundsReaction, None, Disable, Destroy)

}  // namespace helperkit
