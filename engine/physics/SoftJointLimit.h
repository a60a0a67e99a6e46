#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Mathf.h"

namespace engine {

/// The limit of a joint axis: how far it may move (degrees for angular axes, metres for linear ones).
struct SoftJointLimit {
  PF_RECORD(SoftJointLimit)

 public:
  /// Degrees (angular) or metres (linear) from the rest position.
  float limit = 0.0f;
  /// 0 to 1: how much of the speed is kept when the limit is hit.
  float bounciness = 0.0f;
  /// Distance from the limit at which it starts acting (0: automatic).
  float contactDistance = 0.0f;
};

}  // namespace engine
