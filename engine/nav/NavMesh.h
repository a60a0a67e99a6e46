#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshDataInstance.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

/// The navigation data registered for the running game, and the queries on it: levels add theirs
/// when they load and remove it when they go; queries go to the running engine's NavMeshSystem,
/// which loads what is registered. Without a navigation service, or with nothing registered,
/// every query finds nothing. Registrations are process-wide (each new engine starts with none).
/// Main thread only.
class NavMesh {
 public:
  /// Every area.
  static constexpr int AllAreas = -1;

  struct Registration {
    NavMeshDataInstance instance;
    std::shared_ptr<const NavMeshData> data;
  };

  /// Registers `data` (not null) and returns the registration.
  static NavMeshDataInstance AddNavMeshData(std::shared_ptr<const NavMeshData> data);
  /// Ends a registration; an invalid one is ignored.
  static void RemoveNavMeshData(NavMeshDataInstance instance);
  /// The data of every registration, oldest first.
  static std::vector<std::shared_ptr<const NavMeshData>> RegisteredData();
  /// Every registration, oldest first.
  static std::vector<Registration> Registrations();
  /// Moves on with every registration and removal (for caches of what is registered).
  static uint64_t Version();
  /// Whether `instance` names a registration that still exists.
  static bool IsRegistered(NavMeshDataInstance instance);
  /// Ends every registration (a new engine starts with none).
  static void Clear();

  /// The point of the loaded meshes nearest `sourcePosition` within `maxDistance` metres, in
  /// polygons of the areas of `areaMask`. False (and `hit.hit` false) when there is none.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  /// A path from `source` to `target` over the areas of `areaMask`, on the first loaded mesh
  /// that has one (a complete path preferred). True when `path` holds a complete or partial
  /// path; false and an invalid, empty path when no mesh has the two points.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

  /// The registered meshes' polygons as triangles, for drawing: three world points each.
  static std::vector<Vector3> Triangles();
};

}  // namespace engine
