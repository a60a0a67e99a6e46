/*
 * Declares the Detour-backed mesh that answers position and path queries, naming Detour's classes
 * only by forward declaration so that includers do not need its headers.
 */
#pragma once

#include "engine/nav/INavMeshInstance.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// A Detour mesh and its query object; owns both.
class DetourNavMeshInstance : public INavMeshInstance {
 public:
  DetourNavMeshInstance(dtNavMesh* mesh, dtNavMeshQuery* query);
  ~DetourNavMeshInstance() override;
  // A copy would free the same two pointers a second time.
  DetourNavMeshInstance(const DetourNavMeshInstance&) = delete;
  DetourNavMeshInstance& operator=(const DetourNavMeshInstance&) = delete;

  NavMeshHit SamplePosition(const Vector3& position, float maxDistance, int areaMask) const override;
  NavMeshPath CalculatePath(const Vector3& source, const Vector3& target, int areaMask) const override;

 private:
  dtNavMesh* m_mesh;
  // Path searches use its node pool even through const methods, so threads must not share it.
  dtNavMeshQuery* m_query;
};

}  // namespace engine
