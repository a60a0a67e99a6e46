#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// The standing slow-motion request of the TimeScaleManager.
enum class SlowMotionRequest : int32_t {
  None = 0,
  Enable = 1,
  Disable = 2,
};
PF_ENUM(SlowMotionRequest, None, Enable, Disable)

}  // namespace helperkit
