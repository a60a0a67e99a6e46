#pragma once

#include "engine/anim/Gradient.h"
#include "engine/content/Reflect.h"
#include "engine/math/Vector2.h"

namespace helperkit {

/// One keyframe step of a window animation: where the window's anchored position (as an offset
/// from its authored position) and its x/y scale arrive at the end, and the colour multiplied
/// into its graphics along the way.
struct UIWindowAnimationStep {
  PF_RECORD(UIWindowAnimationStep)

 public:
  /// Length of the step, real seconds.
  float duration = 1.0f;
  /// Anchored position at the end, relative to the window's initial anchored position.
  engine::Vector2 endPosition;
  /// x and y scale at the end.
  engine::Vector2 endScale = engine::Vector2(1.0f, 1.0f);
  /// Colour over the step, evaluated at the step's progress (0 to 1).
  engine::Gradient colorGradient;
};

}  // namespace helperkit
