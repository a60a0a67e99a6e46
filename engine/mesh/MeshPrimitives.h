#pragma once

#include <memory>
#include <string_view>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/PrimitiveType.h"

namespace engine {

/// The built-in meshes, sized like the commercial engine's primitives, centred on the origin.
/// Content names them as assets "builtin/cube", "builtin/sphere", "builtin/capsule",
/// "builtin/cylinder", "builtin/plane", "builtin/quad" and "builtin/wedge".
class MeshPrimitives {
 public:
  /// 1 x 1 x 1, one face per side (flat normals).
  static std::shared_ptr<Mesh> Cube();
  /// Radius 0.5.
  static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  /// Radius 0.5, height 2 along y (hemispheres included).
  static std::shared_ptr<Mesh> Capsule(int segments = 24, int rings = 8);
  /// Radius 0.5, height 2 along y, capped.
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  /// 10 x 10 in the xz plane, facing up.
  static std::shared_ptr<Mesh> Plane();
  /// 1 x 1 in the xy plane, facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad();
  /// A ramp in the unit cube: flat bottom, vertical back at +z, slope rising from the front
  /// bottom edge (z = -0.5, y = -0.5) to the back top edge (z = +0.5, y = +0.5).
  static std::shared_ptr<Mesh> Wedge();
  /// The primitive called `name` ("cube", ...), or null.
  static std::shared_ptr<Mesh> ByName(std::string_view name);
  /// The one shared mesh of `type`, made on first use; null for None. Never change it.
  static std::shared_ptr<const Mesh> Get(PrimitiveType type);
  /// A fresh, changeable mesh of `type`; null for None.
  static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

}  // namespace engine
