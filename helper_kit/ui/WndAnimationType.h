#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// How a window animates its opening and closing.
enum class WndAnimationType : int32_t {
  None = 0,
  /// The helper library's step animator (UIWindowAnimator).
  WindowAnimator = 1,
  /// The engine's animator state machine, driven by one boolean parameter.
  EngineAnimator = 2,
};
PF_ENUM(WndAnimationType, None, WindowAnimator, EngineAnimator)

}  // namespace helperkit
