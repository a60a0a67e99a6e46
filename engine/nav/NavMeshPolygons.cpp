/*
 * Describes the baked polygon record to the content system, turns its grid vertices into world
 * positions and checks that its indices stay inside their arrays. The Detour backend's Load relies
 * on that check before it narrows the numbers to 16 bits and hands them to Detour.
 */
#include "engine/nav/NavMeshPolygons.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(NavMeshPolygons) {
  type.Field("boundsMin", &NavMeshPolygons::boundsMin);
  type.Field("boundsMax", &NavMeshPolygons::boundsMax);
  type.Field("cellSize", &NavMeshPolygons::cellSize);
  type.Field("cellHeight", &NavMeshPolygons::cellHeight);
  type.Field("maxVertsPerPolygon", &NavMeshPolygons::maxVertsPerPolygon);
  type.Field("vertices", &NavMeshPolygons::vertices);
  type.Field("polygons", &NavMeshPolygons::polygons);
}

// With boundsMin (-4, 0, -4), cellSize 0.2 and cellHeight 0.1, grid vertex (10, 3, 5) lies at (-2,
// 0.3, -3). The index is not checked.
Vector3 NavMeshPolygons::VertexPosition(int index) const {
  const size_t i = static_cast<size_t>(index) * 3;
  return boundsMin + Vector3(static_cast<float>(vertices[i]) * cellSize,
                             static_cast<float>(vertices[i + 1]) * cellHeight,
                             static_cast<float>(vertices[i + 2]) * cellSize);
}

// The range test on maxVertsPerPolygon comes first because the modulo after it divides by twice
// that value. Writing !(x > 0) refuses NaN as well as zero, so a default record, whose cell sizes
// are 0, is not consistent.
bool NavMeshPolygons::IsConsistent() const {
  if (maxVertsPerPolygon < 3 || maxVertsPerPolygon > 6 || vertices.size() % 3 != 0 ||
      polygons.size() % (2 * static_cast<size_t>(maxVertsPerPolygon)) != 0 || VertexCount() >= kNone ||
      PolygonCount() >= kNone || !(cellSize > 0.0f) || !(cellHeight > 0.0f)) {
    return false;
  }
  for (int v : vertices) {
    if (v < 0 || v >= kNone) {
      return false;
    }
  }
  const int nvp = maxVertsPerPolygon;
  for (int p = 0; p < PolygonCount(); ++p) {
    const int* poly = polygons.data() + static_cast<size_t>(p) * 2 * nvp;
    int corners = 0;
    // Corners end at the first kNone; slots after it are not looked at.
    for (int i = 0; i < nvp; ++i) {
      if (poly[i] == kNone) {
        break;
      }
      if (poly[i] < 0 || poly[i] >= VertexCount()) {
        return false;
      }
      ++corners;
    }
    if (corners < 3) {
      return false;
    }
    for (int i = 0; i < nvp; ++i) {
      // Neighbours carry flag bits above the index for edges on the mesh's border.
      const int neighbour = poly[nvp + i];
      if (neighbour != kNone && (neighbour & 0x8000) == 0 && neighbour >= PolygonCount()) {
        return false;
      }
      if (neighbour < 0 || neighbour > kNone) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
