/*
 * Answers nearest-point and path queries on one loaded Detour mesh. Both kinds of query turn the
 * area mask into a filter and snap their points to polygons first. CalculatePath then finds a
 * corridor of polygons and pulls a straight line through it to get the corners. Failures are not
 * logged: they come back as a hit with `hit` false or as an invalid path.
 */
#include "engine/nav/detour/DetourNavMeshInstance.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Limits both the corridor and its corners. A longer corridor is cut off before the target's
// polygon, so the path comes back partial.
constexpr int kDetourMaxPathPolys = 512;

dtQueryFilter DetourFilter(int areaMask) {
  // Every polygon's flags are the bit of its area, so the area mask is the include mask.
  dtQueryFilter filter;
  // Detour's flags have 16 bits; a mask of -1 becomes 0xffff and lets every area through.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

DetourNavMeshInstance::DetourNavMeshInstance(dtNavMesh* mesh, dtNavMeshQuery* query)
    : m_mesh(mesh), m_query(query) {}

DetourNavMeshInstance::~DetourNavMeshInstance() {
  // The query refers to the mesh, so it goes first.
  dtFreeNavMeshQuery(m_query);
  dtFreeNavMesh(m_mesh);
}

NavMeshHit DetourNavMeshInstance::SamplePosition(const Vector3& position, float maxDistance,
                                                 int areaMask) const {
  NavMeshHit hit;
  const dtQueryFilter filter = DetourFilter(areaMask);
  const float centre[3] = {position.x, position.y, position.z};
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding nothing still counts as success in Detour and leaves `ref` at 0, so both are tested.
  if (dtStatusFailed(m_query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0) {
    return hit;
  }
  const Vector3 point(nearest[0], nearest[1], nearest[2]);
  // With maxDistance 1, a point 0.9 away in both x and z is inside the box but 1.27 m off, and is
  // refused.
  const float distance = (point - position).Magnitude();
  // The search box reaches past the sphere in its corners.
  if (!(distance <= maxDistance)) {
    return hit;
  }
  hit.position = point;
  hit.distance = distance;
  hit.hit = true;
  return hit;
}

NavMeshPath DetourNavMeshInstance::CalculatePath(const Vector3& source, const Vector3& target,
                                                 int areaMask) const {
  NavMeshPath path;
  const dtQueryFilter filter = DetourFilter(areaMask);
  // Half sizes of the snapping box: about 1 m sideways and 2 m up or down, so a point at body
  // height still finds the floor below it.
  const float extents[3] = {1.0f, 2.0f, 1.0f};
  const float from[3] = {source.x, source.y, source.z};
  const float to[3] = {target.x, target.y, target.z};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3];
  float end[3];
  if (dtStatusFailed(m_query->findNearestPoly(from, extents, &filter, &startRef, start)) || startRef == 0 ||
      dtStatusFailed(m_query->findNearestPoly(to, extents, &filter, &endRef, end)) || endRef == 0) {
    return path;
  }
  std::vector<dtPolyRef> polys(kDetourMaxPathPolys);
  int polyCount = 0;
  const dtStatus status =
      m_query->findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, kDetourMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) {
    return path;
  }
  // A search that cannot reach the target still succeeds, with a corridor to the closest polygon
  // it found. Only a corridor that ends on the target's own polygon counts as complete.
  const bool complete =
      polys[static_cast<size_t>(polyCount - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // `end` still lies on the target's polygon, which this corridor does not reach, so it is moved
  // onto the last polygon before the line is pulled.
  if (!complete) {
    // A partial path ends at the reachable point nearest the target.
    m_query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], to, end, nullptr);
  }
  // Three floats per corner.
  std::vector<float> straight(kDetourMaxPathPolys * 3);
  int cornerCount = 0;
  if (dtStatusFailed(m_query->findStraightPath(start, end, polys.data(), polyCount, straight.data(), nullptr,
                                               nullptr, &cornerCount, kDetourMaxPathPolys, 0)) ||
      cornerCount == 0) {
    return path;
  }
  std::vector<Vector3> corners;
  corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    corners.emplace_back(straight[static_cast<size_t>(i) * 3], straight[static_cast<size_t>(i) * 3 + 1],
                         straight[static_cast<size_t>(i) * 3 + 2]);
  }
  // The only place the path is filled; each earlier return gives the fresh, invalid one.
  path.Set(std::move(corners), complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial);
  return path;
}

}  // namespace engine
