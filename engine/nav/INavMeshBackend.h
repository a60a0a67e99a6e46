#pragma once

#include <memory>
#include <string>

#include "engine/nav/INavMeshInstance.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPolygons.h"
#include "engine/nav/NavMeshSourceGeometry.h"

namespace engine {

/// The library that builds navigation meshes and finds paths on them. The program picks one
/// (the Recast/Detour backend) and hands it to NavMeshSystem. Main thread only.
class INavMeshBackend {
 public:
  virtual ~INavMeshBackend() = default;
  /// Builds the walkable polygons of `source` for an agent as `settings` describe it. False, with
  /// a reason in `error`, when the build fails or finds nothing walkable.
  virtual bool Bake(const NavMeshSourceGeometry& source, const NavMeshBuildSettings& settings,
                    NavMeshPolygons& out, std::string& error) const = 0;
  /// Loads baked polygons for queries; null, with a reason in `error`, when they cannot be.
  virtual std::unique_ptr<INavMeshInstance> Load(const NavMeshPolygons& polygons,
                                                 const NavMeshBuildSettings& settings,
                                                 std::string& error) const = 0;
};

}  // namespace engine
