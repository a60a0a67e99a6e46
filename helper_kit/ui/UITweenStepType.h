#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// What one step of a UIElementTweener does.
enum class UITweenStepType : int32_t {
  /// A pause.
  Delay = 0,
  /// A uniform scale to `endValue1D`.
  Scale = 1,
  /// A scale to (`endValue2D`.x, `endValue2D`.y, 0).
  ScaleNonUniform = 2,
  /// An anchored-position move to `endValue2D`.
  MoveAnchorPos = 3,
};
PF_ENUM(UITweenStepType, Delay, Scale, ScaleNonUniform, MoveAnchorPos)

}  // namespace helperkit
