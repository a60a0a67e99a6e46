#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// What a closing element, window or window animator does at its end (UIWindowAnimator names
/// it as UIWindowAnimator::FinalAction).
enum class FinalAction : int32_t {
  None = 0,
  /// Deactivate the scene object.
  DisableSelf = 1,
  /// Destroy the scene object.
  DestroySelf = 2,
  /// Start over (the step animator only).
  Loop = 3,
};
PF_ENUM(FinalAction, None, DisableSelf, DestroySelf, Loop)

}  // namespace helperkit
