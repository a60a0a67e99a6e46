#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a physics query. Safe to keep: the references test as gone once their objects are.
struct RaycastHit {
  /// Where the cast touched the collider (world, metres).
  Vector3 point;
  /// Surface normal of the collider there.
  Vector3 normal;
  /// Distance travelled along the cast before touching; 0 for a shape that started overlapping.
  float distance = 0.0f;
  Ref<Collider> collider;
  /// The collider's body; empty for a static collider.
  Ref<Rigidbody> rigidbody;
  /// The body's transform, or the collider's when it has no body.
  Ref<Transform> transform;
};

}  // namespace engine
