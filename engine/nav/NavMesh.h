#pragma once

#include <memory>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshDataInstance.h"

namespace engine {

/// The navigation data registered for the running game: levels add theirs when they load and
/// remove it when they go. Process-wide; main thread only.
class NavMesh {
 public:
  /// Registers `data` (not null) and returns the registration.
  static NavMeshDataInstance AddNavMeshData(std::shared_ptr<const NavMeshData> data);
  /// Ends a registration; an invalid one is ignored.
  static void RemoveNavMeshData(NavMeshDataInstance instance);
  /// The data of every registration, oldest first.
  static std::vector<std::shared_ptr<const NavMeshData>> RegisteredData();
  /// Whether `instance` names a registration that still exists.
  static bool IsRegistered(NavMeshDataInstance instance);
  /// Ends every registration (a new engine starts with none).
  static void Clear();
};

}  // namespace engine
