#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
struct NavMeshBuildSettings;
struct Quaternion;

/// The triangles a navigation mesh is built from: the solid static colliders of a level (active,
/// enabled, not triggers, on the "Default" layer, with no rigid body on their object or above),
/// in the space of the tree's root. Boxes give their twelve triangles, meshes their own; spheres
/// and capsules stand in as their bounding boxes in their own frame. Works on templates and on
/// live objects alike.
class NavMeshSourceGeometry {
 public:
  /// Every vertex, world (root) space.
  std::vector<Vector3> vertices;
  /// Three vertex indices per triangle.
  std::vector<int> triangles;

  /// Collects the colliders of `root` and everything below it.
  static NavMeshSourceGeometry Collect(const GameObject& root);

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  /// A fingerprint of the triangles and the settings, as 16 hex digits: vertices are rounded to
  /// millimetres first, so a rebuild that differs only in the last bits of a float matches.
  std::string Hash(const NavMeshBuildSettings& settings) const;

  /// Appends a box of half extents `half` at `centre` turned by `rotation`.
  void AddBox(const Vector3& centre, const Quaternion& rotation, const Vector3& half);
};

}  // namespace engine
