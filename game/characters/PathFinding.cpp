/*
 * Wraps the navigation mesh queries a walker needs: FindPath snaps the target to the mesh and
 * computes a route, and GetNextPositionOnPath then steps along its corners. The caller holds the
 * path and the corner index between calls and passes both back in.
 */
#include "game/characters/PathFinding.h"

#include "engine/nav/NavMesh.h"

namespace game {

bool PathFinding::SamplePosition(engine::Vector3& pos, float maxDistance) {
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(pos, hit, maxDistance, engine::NavMesh::AllAreas)) {
    return false;
  }
  pos = hit.position;
  return true;
}

std::optional<engine::NavMeshPath> PathFinding::FindPath(const engine::Vector3& currentPos,
                                                         const engine::Vector3& targetPos, int areaMask,
                                                         int& pathCornerIndex,
                                                         engine::Vector3& resultTargetPos, bool ignoreY) {
  engine::Vector3 target = targetPos;
  // The search radius is the walker's own distance to the target: from 4 metres away, mesh is
  // looked for up to 4 metres around the target. Equal positions give a radius of 0.
  if (!SamplePosition(target, (targetPos - currentPos).Magnitude())) {
    return std::nullopt;
  }
  engine::Vector3 start = currentPos;
  if (ignoreY) {
    start.y = target.y;
  }
  engine::NavMeshPath path;
  if (!engine::NavMesh::CalculatePath(start, target, areaMask, path) ||
      path.Status() != engine::NavMeshPathStatus::PathComplete) {
    return std::nullopt;
  }
  pathCornerIndex = 0;
  resultTargetPos = target;
  return path;
}

bool PathFinding::GetNextPositionOnPath(const engine::Vector3& currentPos, float epsilon, bool ignoreY,
                                        const engine::NavMeshPath* path, int& pathCornerIndex,
                                        engine::Vector3& nextPos) {
  if (path == nullptr || path->Corners().empty()) {
    return false;
  }
  const auto& corners = path->Corners();
  if (pathCornerIndex < 0 || pathCornerIndex >= static_cast<int>(corners.size())) {
    return false;
  }
  nextPos = corners[static_cast<size_t>(pathCornerIndex)];
  engine::Vector3 offset = nextPos - currentPos;
  if (ignoreY) {
    offset.y = 0.0f;
  }
  // Squares are compared, which saves a root: with epsilon 0.1, an offset of 0.05 gives 0.0025
  // against 0.01, so the corner counts as reached.
  if (offset.SqrMagnitude() > epsilon * epsilon) {
    return true;
  }
  if (pathCornerIndex + 1 >= static_cast<int>(corners.size())) {
    return false;
  }
  // One call moves on by one corner at most, even when the next corner is also within epsilon; a
  // later call passes that one.
  ++pathCornerIndex;
  nextPos = corners[static_cast<size_t>(pathCornerIndex)];
  return true;
}

}  // namespace game
