#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

/// The angle limits of a hinge joint, in degrees from its rest angle.
struct JointLimits {
  PF_RECORD(JointLimits)

 public:
  /// Lowest angle, degrees.
  float min = 0.0f;
  /// Highest angle, degrees.
  float max = 0.0f;
  /// 0 to 1: how much of the speed is kept when a limit is hit.
  float bounciness = 0.0f;
  /// Slower hits than this do not bounce (degrees per second).
  float bounceMinVelocity = 0.2f;
  /// Distance from the limit at which it starts acting (0: automatic).
  float contactDistance = 0.0f;
};

}  // namespace engine
