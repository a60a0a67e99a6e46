#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

/// The motor of a hinge joint: turns it at a target speed with at most a given torque.
struct JointMotor {
  PF_RECORD(JointMotor)

 public:
  /// Target speed, degrees per second.
  float targetVelocity = 0.0f;
  /// Largest torque the motor applies, newton-metres.
  float force = 0.0f;
  /// When set the motor only speeds the hinge up, never brakes it.
  bool freeSpin = false;
};

}  // namespace engine
