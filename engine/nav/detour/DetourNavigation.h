#pragma once

#include <memory>

#include "engine/nav/INavMeshBackend.h"

namespace engine {

/// Makes the Recast/Detour backend. The only way code outside engine/nav/detour/ reaches
/// Recast or Detour.
class DetourNavigation {
 public:
  static std::unique_ptr<INavMeshBackend> CreateBackend();
};

}  // namespace engine
