/*
 * Builds a flat grid mesh cell by cell and hands the one result to the components that draw it and
 * collide with it. BuildMesh lays the cells out from the origin, then shifts all vertices by half
 * the size; Awake runs it once, so fields changed later need another BuildMesh call to show.
 */
#include "helper_kit/effects/PlaneMeshGenerator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace helperkit {

using engine::Vector3;

PF_DEFINE_COMPONENT(PlaneMeshGenerator) {
  type.Field("m_numHorizontal", &PlaneMeshGenerator::m_numHorizontal);
  type.Field("m_numVertical", &PlaneMeshGenerator::m_numVertical);
  type.Field("m_width", &PlaneMeshGenerator::m_width);
  type.Field("m_height", &PlaneMeshGenerator::m_height);
}

// The order of the indices sets the sign: corners (0,0,0), (1,0,0), (0,1,0) give +z, and swapping
// b and c gives -z. The indices must lie within positions, as nothing checks them here.
Vector3 PlaneMeshGenerator::GetSurfaceNormalFromIndices(const std::vector<Vector3>& positions, int a, int b,
                                                        int c) {
  const Vector3 pa = positions[static_cast<size_t>(a)];
  return Vector3::Cross(positions[static_cast<size_t>(b)] - pa, positions[static_cast<size_t>(c)] - pa)
      .Normalized();
}

std::shared_ptr<engine::Mesh> PlaneMeshGenerator::BuildMesh() const {
  // Zero columns would divide the width by zero.
  const int columns = m_numHorizontal < 1 ? 1 : m_numHorizontal;
  const int rows = m_numVertical < 1 ? 1 : m_numVertical;
  const float w = m_width / static_cast<float>(columns);
  const float h = m_height / static_cast<float>(rows);
  auto mesh = std::make_shared<engine::Mesh>();
  for (int n = 0; n < rows; ++n) {
    for (int j = 0; j < columns; ++j) {
      // Taken before the four corners are appended, as cells share no vertices: the second cell
      // starts at 4 and gets the triangles 4-5-6 and 4-6-7.
      const auto first = static_cast<uint32_t>(mesh->vertices.size());
      const float x0 = static_cast<float>(j) * w;
      const float y0 = static_cast<float>(n) * h;
      mesh->vertices.insert(mesh->vertices.end(), {Vector3(x0, y0, 0), Vector3(x0 + w, y0, 0),
                                                   Vector3(x0 + w, y0 + h, 0), Vector3(x0, y0 + h, 0)});
      // Derived from whole cell numbers rather than by adding up steps, so neighbouring cells
      // agree on their common edge and the last edge is exactly 1.
      const float u0 = static_cast<float>(j) / static_cast<float>(columns);
      const float v0 = static_cast<float>(n) / static_cast<float>(rows);
      const float u1 = static_cast<float>(j + 1) / static_cast<float>(columns);
      const float v1 = static_cast<float>(n + 1) / static_cast<float>(rows);
      mesh->uv.insert(mesh->uv.end(), {engine::Vector2(u0, v0), engine::Vector2(u1, v0),
                                       engine::Vector2(u1, v1), engine::Vector2(u0, v1)});
      mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  const Vector3 centre(m_width * 0.5f, m_height * 0.5f, 0.0f);
  for (Vector3& v : mesh->vertices) {
    v -= centre;
  }
  mesh->normals.assign(mesh->vertices.size(), Vector3(0.0f, 0.0f, 1.0f));
  mesh->MarkChanged();
  return mesh;
}

void PlaneMeshGenerator::Awake() {
  std::shared_ptr<engine::Mesh> mesh = BuildMesh();
  // The collider comes first because the filter call below moves the pointer, which may leave it
  // empty.
  if (engine::MeshCollider* collider = GetComponent<engine::MeshCollider>()) {
    collider->SetSharedMesh(mesh);
  }
  if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>()) {
    filter->SetMesh(std::move(mesh));
  }
}

}  // namespace helperkit
