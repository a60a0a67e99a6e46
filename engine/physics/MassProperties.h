#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsBackendTypes.h"

namespace engine {

/// Centre of mass and inertia of a body made of shapes of one uniform density, the way the
/// engine derives them from a body's colliders.
struct MassProperties {
  Vector3 centerOfMass;
  /// Axes of the inertia tensor in the body's frame.
  Quaternion inertiaRotation = Quaternion::Identity();
  /// Principal moments, kg m².
  Vector3 inertia = Vector3::One();

  /// The properties of `shapes` (placed in the body's frame) sharing `mass` kilograms in
  /// proportion to their volumes. Without shapes (or with no volume) the centre is the origin and
  /// the inertia (1, 1, 1). A single box, sphere or capsule keeps its own axes exactly.
  static MassProperties Compute(const std::vector<PhysicsShape>& shapes, float mass);
  /// Volume of one shape in cubic metres.
  static float Volume(const PhysicsShape& shape);
};

}  // namespace engine
