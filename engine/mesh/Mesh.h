#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A range of a mesh's triangle indices drawn with one material.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

/// Triangle geometry in object space: positions, normals and texture coordinates per vertex,
/// triangles as index triples, and sub-meshes (one per material). Triangles wind clockwise seen
/// from their front (outside), in the engine's left-handed space. Meshes are shared assets;
/// whoever changes one (MarkChanged) makes every user see the change. Main thread only.
class Mesh final : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;    // empty or one per vertex
  std::vector<Vector2> uv;         // empty or one per vertex
  std::vector<Vector4> tangents;   // empty or one per vertex: (x, y, z) along u, w the bitangent's sign
  std::vector<uint32_t> indices;   // three per triangle
  std::vector<SubMesh> subMeshes;  // empty: the whole index list is one sub-mesh

  /// Bounds of the vertices (object space); kept current by RecalculateBounds.
  const Bounds& GetBounds() const { return m_bounds; }
  void RecalculateBounds();
  /// Smooth vertex normals from the triangles (area-weighted).
  void RecalculateNormals();
  /// Number of triangles (index triples).
  size_t TriangleCount() const { return indices.size() / 3; }
  /// Number of sub-meshes, at least 1 for a mesh with triangles.
  int SubMeshCount() const;
  /// The index range of sub-mesh `i` (the whole list when there are no sub-meshes).
  SubMesh GetSubMesh(int i) const;
  /// Checks that indices are in range and per-vertex arrays match; false with a reason.
  bool Validate(std::string* error) const;

  /// Bumped by MarkChanged; renderers and colliders re-read the mesh when it moves.
  uint32_t Version() const { return m_version; }
  /// Call after changing the arrays: recomputes the bounds and bumps the version.
  void MarkChanged();

 private:
  Bounds m_bounds;
  uint32_t m_version = 1;
};

}  // namespace engine
