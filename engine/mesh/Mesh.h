#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A range of the index list drawn with one material: `indexCount` indices from `indexStart`,
/// three per triangle.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

/// Triangle geometry in the object's local space (metres): vertex positions with optional normals
/// and texture coordinates, triangles as index triples into the vertex list, split into sub-meshes
/// (one per material). Front faces wind clockwise seen from outside, as in the rest of the engine's
/// left-handed space. Colliders and renderers share a mesh through a shared pointer; once handed to
/// them a mesh is not changed. Main thread only.
class Mesh : public Asset {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : m_name(std::move(name)) {}

  const std::string& GetName() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  const std::vector<Vector3>& GetVertices() const { return m_vertices; }
  /// Replaces the positions; normals and uvs of another length are dropped. Recomputes the bounds.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& GetNormals() const { return m_normals; }
  /// One normal per vertex (unit length); a list of another length is refused with an error.
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& GetUVs() const { return m_uvs; }
  /// One texture coordinate per vertex; a list of another length is refused with an error.
  void SetUVs(std::vector<Vector2> uvs);

  /// Every index of every sub-mesh, in sub-mesh order.
  const std::vector<uint32_t>& GetIndices() const { return m_indices; }
  const std::vector<SubMesh>& GetSubMeshes() const { return m_subMeshes; }
  int GetSubMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
  /// Replaces the whole index list with one sub-mesh. Indices must be a multiple of three and
  /// name existing vertices; otherwise the call is refused with an error and nothing changes.
  bool SetTriangles(std::vector<uint32_t> indices);
  /// Appends a sub-mesh with these triangle indices (same checks as SetTriangles).
  bool AddSubMesh(const std::vector<uint32_t>& indices);
  /// Number of triangles over all sub-meshes.
  size_t TriangleCount() const { return m_indices.size() / 3; }

  /// Axis-aligned box around the vertices in local space.
  const Bounds& GetBounds() const { return m_bounds; }
  void RecalculateBounds();
  /// Area-weighted face normals averaged per vertex.
  void RecalculateNormals();

 private:
  bool CheckIndices(const std::vector<uint32_t>& indices) const;

  std::string m_name;
  std::vector<Vector3> m_vertices;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uvs;
  std::vector<uint32_t> m_indices;
  std::vector<SubMesh> m_subMeshes;
  Bounds m_bounds;
};

}  // namespace engine
