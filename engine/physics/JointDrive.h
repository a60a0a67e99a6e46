#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

/// A spring drive of a configurable joint axis towards its target position or rotation.
struct JointDrive {
  PF_RECORD(JointDrive)

 public:
  /// Stiffness of the drive (newtons per metre, or newton-metres per radian).
  float positionSpring = 0.0f;
  /// Damping against the axis's speed.
  float positionDamper = 0.0f;
  /// Largest force or torque the drive applies.
  float maximumForce = Mathf::Infinity;
};

}  // namespace engine
