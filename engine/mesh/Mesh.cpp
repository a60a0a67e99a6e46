/*
 * Fills a mesh's per-vertex arrays and its one shared index list, and derives bounds and normals
 * from them. The vertices have to be set first, because normals, UVs and indices are checked
 * against the current vertex count and refused with a logged error when they don't fit. Bounds
 * follow each vertex change on their own, while normals are rebuilt only on request.
 */
#include "engine/mesh/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  m_vertices = std::move(vertices);
  // Arrays sized for the old vertices are dropped, so normals and UVs stay either empty or one per
  // vertex.
  if (m_normals.size() != m_vertices.size()) {
    m_normals.clear();
  }
  if (m_uvs.size() != m_vertices.size()) {
    m_uvs.clear();
  }
  RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (normals.size() != m_vertices.size()) {
    Log::Error(
        "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
        "array.");
    return;
  }
  m_normals = std::move(normals);
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
  if (uvs.size() != m_vertices.size()) {
    Log::Error(
        "Mesh.uv is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return;
  }
  m_uvs = std::move(uvs);
}

bool Mesh::CheckIndices(const std::vector<uint32_t>& indices) const {
  if (indices.size() % 3 != 0) {
    Log::Error("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    return false;
  }
  for (uint32_t index : indices) {
    if (index >= m_vertices.size()) {
      Log::Error("Failed setting triangles. Some indices are referencing out of bounds vertices.");
      return false;
    }
  }
  return true;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
  if (!CheckIndices(indices)) {
    return false;
  }
  // The count has to be read here, before the move below takes the contents of indices.
  m_subMeshes.assign(1, SubMesh{0, static_cast<uint32_t>(indices.size())});
  m_indices = std::move(indices);
  return true;
}

bool Mesh::AddSubMesh(const std::vector<uint32_t>& indices) {
  if (!CheckIndices(indices)) {
    return false;
  }
  // The range starts at the old end of the list, so it is recorded before the insert: with 6
  // indices stored, adding 3 gives start 6, count 3.
  m_subMeshes.push_back(
      SubMesh{static_cast<uint32_t>(m_indices.size()), static_cast<uint32_t>(indices.size())});
  m_indices.insert(m_indices.end(), indices.begin(), indices.end());
  return true;
}

void Mesh::RecalculateBounds() {
  if (m_vertices.empty()) {
    m_bounds = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vector3 min = m_vertices[0];
  Vector3 max = m_vertices[0];
  for (const Vector3& v : m_vertices) {
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
  }
  m_bounds.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(m_vertices.size());
  for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
    const Vector3& a = m_vertices[m_indices[i]];
    const Vector3& b = m_vertices[m_indices[i + 1]];
    const Vector3& c = m_vertices[m_indices[i + 2]];
    // Clockwise front faces in a left-handed space: (b - a) x (c - a) points outwards.
    Vector3 faceNormal = Vector3::Cross(b - a, c - a);
    // The cross product is left unnormalized: its length is twice the triangle's area, so larger
    // triangles pull a shared vertex's normal harder.
    normals[m_indices[i]] += faceNormal;
    normals[m_indices[i + 1]] += faceNormal;
    normals[m_indices[i + 2]] += faceNormal;
  }
  for (Vector3& n : normals) {
    n = n.Normalized();
  }
  m_normals = std::move(normals);
}

}  // namespace engine
