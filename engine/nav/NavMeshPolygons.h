#pragma once

#include <vector>

#include "engine/content/Reflect.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A baked navigation mesh in the form the path finder loads it: convex polygons over vertices
/// kept on the voxel grid the surface was sampled on (world position = boundsMin + (x cellSize,
/// y cellHeight, z cellSize)). Each polygon takes 2 x maxVertsPerPolygon numbers: its vertex
/// indices (65535 past the last), then per edge the neighbouring polygon (65535 for none). Empty
/// until baked.
struct NavMeshPolygons {
  PF_RECORD(NavMeshPolygons)

 public:
  static constexpr int kNone = 0xffff;

  Vector3 boundsMin;
  Vector3 boundsMax;
  float cellSize = 0.0f;
  float cellHeight = 0.0f;
  int maxVertsPerPolygon = 6;
  /// Three grid coordinates per vertex.
  std::vector<int> vertices;
  /// 2 x maxVertsPerPolygon numbers per polygon.
  std::vector<int> polygons;

  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int PolygonCount() const {
    return maxVertsPerPolygon > 0 ? static_cast<int>(polygons.size()) / (2 * maxVertsPerPolygon) : 0;
  }
  /// World position of vertex `index` (0 <= index < VertexCount()).
  Vector3 VertexPosition(int index) const;
  /// Whether the numbers hold together: whole vertices and polygons, grid coordinates in 0-65534,
  /// every polygon with at least three vertices that exist and neighbours that exist.
  bool IsConsistent() const;
};

}  // namespace engine
