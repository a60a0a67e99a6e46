#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

/// A spring that makes a joint limit soft: the limit pulls back with this stiffness instead of stopping dead.
struct SoftJointLimitSpring {
  PF_RECORD(SoftJointLimitSpring)

 public:
  /// Stiffness; 0 makes the limit hard.
  float spring = 0.0f;
  /// Damping of the pull-back.
  float damper = 0.0f;
};

}  // namespace engine
