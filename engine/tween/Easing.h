#pragma once

#include "engine/tween/Ease.h"

namespace engine {

/// The ease curves themselves.
class Easing {
 public:
  Easing() = delete;

  /// Eased progress for progress `t`: `t` is clamped to [0, 1], 0 gives exactly 0 and 1 exactly
  /// 1; in between Back and Elastic leave [0, 1].
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
