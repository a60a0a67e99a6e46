#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Vector2.h"
#include "helper_kit/ui/UITweenStepType.h"

namespace helperkit {

/// One authored step of a UIElementTweener.
struct UITweenStep {
  PF_RECORD(UITweenStep)

 public:
  UITweenStepType type = UITweenStepType::Delay;
  /// Seconds (divided by the tweener's speed).
  float duration = 1.0f;
  float endValue1D = 0.0f;
  engine::Vector2 endValue2D;
};

}  // namespace helperkit
