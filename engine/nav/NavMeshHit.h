#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// Where a query met the navigation mesh.
struct NavMeshHit {
  /// The point on the mesh, world space.
  Vector3 position;
  /// Distance from the query's point to `position`, metres.
  float distance = 0.0f;
  /// Whether anything was found; the other fields mean nothing otherwise.
  bool hit = false;
};

}  // namespace engine
