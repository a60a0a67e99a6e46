#pragma once

#include <cstdint>

namespace engine {

/// Names one registration of navigation data with NavMesh. A default (or removed) instance is
/// not valid.
struct NavMeshDataInstance {
  uint32_t id = 0;
  /// Whether the registration still exists.
  bool Valid() const;
};

}  // namespace engine
