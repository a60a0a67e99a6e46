#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

/// One loaded navigation mesh a backend answers queries on. Area masks have bit i for area i;
/// baked meshes put every polygon in area 0. Main thread only.
class INavMeshInstance {
 public:
  virtual ~INavMeshInstance() = default;
  /// The mesh point nearest `position` within `maxDistance` metres (a sphere); `hit.hit` false
  /// when there is none.
  virtual NavMeshHit SamplePosition(const Vector3& position, float maxDistance, int areaMask) const = 0;
  /// A path from the mesh point under `source` to the one under `target` (each looked for within
  /// a metre across and two up and down); invalid when either has none.
  virtual NavMeshPath CalculatePath(const Vector3& source, const Vector3& target, int areaMask) const = 0;
};

}  // namespace engine
