#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace game {

/// Path helpers of walking characters over the navigation meshes of the loaded level (NavMesh).
/// Stateless; main thread only.
class PathFinding {
 public:
  PathFinding() = delete;

  /// Moves `pos` to the nearest mesh point within `maxDistance` metres (every area). False, with
  /// `pos` unchanged, when there is none.
  static bool SamplePosition(engine::Vector3& pos, float maxDistance);
  /// The mesh point nearest `targetPos` within the straight distance between the two positions,
  /// then a path to it from `currentPos` (at that point's height when `ignoreY`). Only a complete
  /// path is returned, with `pathCornerIndex` 0 and `resultTargetPos` the sampled point; otherwise
  /// none, and both outputs are left as they were.
  static std::optional<engine::NavMeshPath> FindPath(const engine::Vector3& currentPos,
                                                     const engine::Vector3& targetPos, int areaMask,
                                                     int& pathCornerIndex, engine::Vector3& resultTargetPos,
                                                     bool ignoreY);
  /// The corner to walk to next. False for no path or a path without corners. `nextPos` is the
  /// current corner; when `currentPos` is within `epsilon` of it (heights ignored with
  /// `ignoreY`) the index moves on and `nextPos` is the next corner, or the result is false when
  /// the current corner was the last.
  static bool GetNextPositionOnPath(const engine::Vector3& currentPos, float epsilon, bool ignoreY,
                                    const engine::NavMeshPath* path, int& pathCornerIndex,
                                    engine::Vector3& nextPos);
};

}  // namespace game
