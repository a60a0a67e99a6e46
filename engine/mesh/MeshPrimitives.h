#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/content/EnumTraits.h"
#include "engine/mesh/Mesh.h"

namespace engine {

/// The built-in shapes. Content names them by member name ("Cube").
enum class PrimitiveType : int32_t {
  None = 0,
  Cube = 1,
  Sphere = 2,
  Capsule = 3,
  Cylinder = 4,
  Plane = 5,
  Quad = 6,
  Wedge = 7
};
PF_ENUM(PrimitiveType, None, Cube, Sphere, Capsule, Cylinder, Plane, Quad, Wedge)

/// Factory for the built-in meshes, sized like the commercial engine's primitives and centred on
/// the origin:
/// - Cube: 1 m on each side;
/// - Sphere: radius 0.5 m;
/// - Capsule: radius 0.5 m, 2 m tall along y (caps included);
/// - Cylinder: radius 0.5 m, 2 m tall along y;
/// - Plane: 10 x 10 m in the xz plane, facing +y;
/// - Quad: 1 x 1 m in the xy plane, facing -z;
/// - Wedge: a ramp filling half of the unit cube, its slope rising from the bottom edge at -z to
///   the top edge at +z.
/// Meshes are made once per process and shared (never change them). Main thread only.
class MeshPrimitives {
 public:
  /// The shared mesh of `type`; null for None.
  static std::shared_ptr<const Mesh> Get(PrimitiveType type);
  /// A fresh, changeable copy of the mesh of `type`; null for None.
  static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

}  // namespace engine
