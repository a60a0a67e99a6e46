#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

/// The spring of a hinge joint that turns it towards a target angle.
struct JointSpring {
  PF_RECORD(JointSpring)

 public:
  /// Stiffness, newton-metres per radian.
  float spring = 0.0f;
  /// Damping against the hinge's turning speed.
  float damper = 0.0f;
  /// Target angle in degrees.
  float targetPosition = 0.0f;
};

}  // namespace engine
