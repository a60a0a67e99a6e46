#include "engine/math/Bounds.h"

namespace engine {

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float& distance) const {
  const Vector3 unit = direction.Normalized();
  const Vector3 min = Min();
  const Vector3 max = Max();
  // Slab test: the ray is inside the box while it is inside all three pairs of planes at once.
  float enter = 0.0f;
  float exit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(unit[axis]) < 1e-12f) {
      // Parallel to this slab: either always inside it or never.
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) {
        return false;
      }
      continue;
    }
    const float toMin = (min[axis] - origin[axis]) / unit[axis];
    const float toMax = (max[axis] - origin[axis]) / unit[axis];
    enter = Mathf::Max(enter, Mathf::Min(toMin, toMax));
    exit = Mathf::Min(exit, Mathf::Max(toMin, toMax));
    if (enter > exit) {
      return false;
    }
  }
  distance = enter;
  return true;
}

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

}  // namespace engine
