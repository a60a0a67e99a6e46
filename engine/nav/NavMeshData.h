#pragma once

#include <memory>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A level's walkable surface, as content: the triangles characters may walk on (world space).
/// Building a navigation mesh from it and querying paths come with walking characters; until then
/// the game only registers and unregisters a level's data with NavMesh.
class NavMeshData : public DataAsset {
  PF_DATA_ASSET(NavMeshData, DataAsset)

 public:
  /// Corners of the walkable triangles, three per triangle, in world space.
  const std::vector<Vector3>& Triangles() const { return m_triangles; }

 private:
  std::vector<Vector3> m_triangles;
};

}  // namespace engine
