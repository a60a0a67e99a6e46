#pragma once

namespace engine {
class Object;
}

namespace game {

/// The debug overlay's "Navigation" panel: switches to draw the loaded navigation meshes (their
/// polygons' edges) and the current path of every walking enemy over the level, projected through
/// the running level's camera. Drawn only while the overlay is shown. Main thread only.
class NavMeshDebugPanel {
 public:
  NavMeshDebugPanel() = delete;

  /// Adds the panel, removed when `owner` goes (the level that uses navigation).
  static void Add(const engine::Object* owner);
};

}  // namespace game
