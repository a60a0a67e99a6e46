#pragma once

#include "engine/nav/INavMeshBackend.h"

namespace engine {

/// Bakes with Recast (voxels, walkable filters, watershed regions, contours, polygons of up to
/// six corners; no detail mesh: heights come from the polygons) and loads the polygons as one
/// Detour tile for queries.
class DetourNavMeshBackend : public INavMeshBackend {
 public:
  bool Bake(const NavMeshSourceGeometry& source, const NavMeshBuildSettings& settings, NavMeshPolygons& out,
            std::string& error) const override;
  std::unique_ptr<INavMeshInstance> Load(const NavMeshPolygons& polygons,
                                         const NavMeshBuildSettings& settings,
                                         std::string& error) const override;
};

}  // namespace engine
