#pragma once

#include <cstdint>

namespace engine {

/// How far a computed path gets: to the target, only part of the way (it ends at the mesh point
/// nearest the target that can be reached), or nowhere (no start or end on the mesh).
enum class NavMeshPathStatus : int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

}  // namespace engine
