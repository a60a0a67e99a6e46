#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

/// One point where two colliders touch, seen from the collider that receives the notification.
struct ContactPoint {
  /// World position, metres.
  Vector3 point;
  /// Unit normal pointing from the other collider towards this one.
  Vector3 normal;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
  /// Distance between the surfaces; negative while they overlap.
  float separation = 0.0f;
};

}  // namespace engine
