#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// How a Filled Image grows with its fill amount.
enum class ImageFillMethod : int32_t {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4,
};
PF_ENUM(ImageFillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace engine
