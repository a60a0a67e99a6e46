#pragma once

#include "engine/render/DrawList.h"

namespace engine {

/// Where the sky puts the distant ground it draws below the horizon: an endless plane under the
/// scene's floors, so their edges stand on ground that runs to the horizon instead of over a
/// void. A floor is an opaque mesh copy at least kFloorSize metres across both ways in the world
/// (a level's ground slabs; steps, crates, walls, the dummy and see-through water are not); the
/// ground lies at the bottom of the lowest one. Without a floor in view it lies kDepthBelowEye
/// under the camera (about where a level's floors are below its camera at the start).
class DistantGround {
 public:
  DistantGround() = delete;

  /// Metres across, along world x and z, from which an opaque copy counts as a floor.
  static constexpr float kFloorSize = 8.0f;
  /// Metres under the eye when nothing in view is a floor.
  static constexpr float kDepthBelowEye = 16.0f;

  /// The ground's world height (y, metres) for a camera whose eye is at `eyeHeight` drawing `list`.
  static float Height(const DrawList& list, float eyeHeight);
};

}  // namespace engine
