#pragma once

namespace engine {
class Transform;
}

namespace game {

/// The star marks of the screens' score bars (HUD, win screen).
class UIStarBar {
 public:
  /// Moves `star` to `percent` (clamped to 0-1) of the way from `start` to `end` along x, on
  /// `star0`'s line (its y and z). When all four share a parent the work is done in that
  /// parent's space (laid out first), so a window made this frame or still scaling in places its
  /// stars where they belong once it has opened; otherwise in world space.
  static void PlaceStar(engine::Transform& star, const engine::Transform& star0,
                        const engine::Transform& start, const engine::Transform& end, float percent);
};

}  // namespace game
