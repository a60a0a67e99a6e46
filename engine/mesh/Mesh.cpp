/*
 * Derives bounds, normals and sub-mesh ranges from a mesh's public arrays and checks that those
 * arrays agree. Callers edit the arrays directly, so the stored bounds go stale until MarkChanged
 * recomputes them and moves the version on. Normals are not part of that step and need their own
 * call.
 */
#include "engine/mesh/Mesh.h"

#include <string>

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    m_bounds = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vector3 lo = vertices.front();
  Vector3 hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::Zero());
  // An incomplete last triple is skipped: 7 indices give two triangles.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t];
    uint32_t b = indices[t + 1];
    uint32_t c = indices[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
      continue;
    }
    // Clockwise winding in a left-handed space: (b - a) x (c - a) points out of the front.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is twice the triangle's area long, so adding it unscaled gives larger
    // triangles more weight.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    n = n.Normalized();
  }
}

int Mesh::SubMeshCount() const {
  if (!subMeshes.empty()) {
    return static_cast<int>(subMeshes.size());
  }
  return indices.empty() ? 0 : 1;
}

SubMesh Mesh::GetSubMesh(int i) const {
  if (subMeshes.empty()) {
    return SubMesh{0, static_cast<uint32_t>(indices.size())};
  }
  if (i < 0 || i >= static_cast<int>(subMeshes.size())) {
    // An unknown index yields an empty range, which draws nothing.
    return SubMesh{};
  }
  return subMeshes[static_cast<size_t>(i)];
}

bool Mesh::Validate(std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) {
      *error = why;
    }
    return false;
  };
  if (indices.size() % 3 != 0) {
    return fail("the index count is not a multiple of 3");
  }
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      return fail("an index is past the last vertex");
    }
  }
  if (!normals.empty() && normals.size() != vertices.size()) {
    return fail("normals do not match the vertices");
  }
  if (!uv.empty() && uv.size() != vertices.size()) {
    return fail("texture coordinates do not match the vertices");
  }
  if (!tangents.empty() && tangents.size() != vertices.size()) {
    return fail("tangents do not match the vertices");
  }
  for (const SubMesh& s : subMeshes) {
    // The sum is taken in 64 bits: in 32 bits, start 4294967295 plus count 3 would wrap to 2 and
    // pass.
    if (static_cast<uint64_t>(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0) {
      return fail("a sub-mesh lies outside the index list");
    }
  }
  return true;
}

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++m_version;
}

}  // namespace engine
