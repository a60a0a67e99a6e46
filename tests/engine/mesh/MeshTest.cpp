/*
 * Checks the built-in primitive meshes and the mesh type itself. The parameterized test fetches
 * each primitive and compares its bounds, the direction of its faces and its enclosed volume with
 * figures worked out from the ideal shape. The last test edits one mesh by hand and checks
 * validation, sub-meshes, computed normals and bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/physics/MassProperties.h"

namespace {

using engine::PrimitiveType;
using engine::Vector3;

struct PrimitiveCase {
  PrimitiveType type;
  Vector3 size;  // of the bounds
  float volume;  // enclosed; 0 for open surfaces
  float volumeTolerance;
};

// The test body runs once for each PrimitiveCase in the list below; a new primitive needs a row
// there.
class MeshPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshPrimitiveTest, HasTheSizeVolumeAndOutwardFacesOfItsShape) {
  const PrimitiveCase& c = GetParam();
  std::shared_ptr<const engine::Mesh> mesh = engine::MeshPrimitives::Get(c.type);
  ASSERT_NE(mesh, nullptr);
  // A second request must return the same mesh object, not an equal one.
  EXPECT_EQ(engine::MeshPrimitives::Get(c.type), mesh);  // shared
  EXPECT_GT(mesh->TriangleCount(), 0u);
  EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
  EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
  ASSERT_EQ(mesh->SubMeshCount(), 1);
  EXPECT_EQ(mesh->GetSubMesh(0).indexCount, mesh->indices.size());
  Vector3 size = mesh->GetBounds().Size();
  EXPECT_NEAR(size.x, c.size.x, 1e-4f);
  EXPECT_NEAR(size.y, c.size.y, 1e-4f);
  EXPECT_NEAR(size.z, c.size.z, 1e-4f);
  // Every face winds clockwise seen from outside: its normal agrees with its vertex normals.
  const auto& v = mesh->vertices;
  const auto& n = mesh->normals;
  const auto& i = mesh->indices;
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    // The cross product of two edges is perpendicular to the triangle and twice its area long.
    // Requiring a dot product above zero therefore rejects flipped triangles and also those
    // without area.
    Vector3 face = Vector3::Cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
    ASSERT_GT(Vector3::Dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]), 0.0f) << t;
  }
  // The volume is taken through the physics code, so this also checks that mass properties accept
  // these meshes, including the flat ones with no volume.
  engine::PhysicsShape shape;
  shape.type = engine::PhysicsShapeType::ConvexMesh;
  shape.mesh = mesh;
  EXPECT_NEAR(engine::MassProperties::Volume(shape), c.volume, c.volumeTolerance);
}

// With a radius of 0.5 the sphere holds 4/3 π / 8, about 0.524. The capsule is 2 high, which
// leaves a cylinder of height 1 between its caps: 0.785 + 0.524 = 1.309. The wedge is half a cube.
// Round shapes get a wider tolerance because flat triangles only approximate them.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshPrimitiveTest,
    ::testing::Values(
        PrimitiveCase{PrimitiveType::Cube, Vector3(1, 1, 1), 1.0f, 1e-5f},
        PrimitiveCase{PrimitiveType::Sphere, Vector3(1, 1, 1), 4.0f / 3 * engine::Mathf::PI / 8, 0.03f},
        PrimitiveCase{PrimitiveType::Capsule, Vector3(1, 2, 1),
                      engine::Mathf::PI * 0.25f + 4.0f / 3 * engine::Mathf::PI / 8, 0.05f},
        PrimitiveCase{PrimitiveType::Cylinder, Vector3(1, 2, 1), engine::Mathf::PI * 0.25f * 2, 0.03f},
        PrimitiveCase{PrimitiveType::Plane, Vector3(10, 0, 10), 0.0f, 1e-5f},
        PrimitiveCase{PrimitiveType::Quad, Vector3(1, 1, 0), 0.0f, 1e-5f},
        PrimitiveCase{PrimitiveType::Wedge, Vector3(1, 1, 1), 0.5f, 1e-5f}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& instance) {
      // The result becomes part of the test's name, so it has to be unique and made of letters,
      // digits or underscores.
      return engine::EnumName(instance.param.type);
    });

TEST(MeshTest, ValidationCatchesBadIndicesAndMismatchedArrays) {
  engine::Mesh mesh;
  mesh.vertices = {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)};
  struct Case {
    std::vector<uint32_t> indices;
    std::vector<engine::SubMesh> subMeshes;
    size_t normals;
    bool valid;
  };
  // The sub-mesh row starts at 3 and takes 6 indices, which needs 9 where there are 6. The valid
  // row has to stay last, since the checks after the loop use the mesh as it leaves it.
  const Case cases[] = {
      {{0, 1}, {}, 0, false},                    // not whole triangles
      {{0, 1, 9}, {}, 0, false},                 // past the last vertex
      {{0, 1, 2}, {}, 1, false},                 // normals of the wrong length
      {{0, 1, 2, 1, 3, 2}, {{3, 6}}, 0, false},  // a sub-mesh past the end
      {{0, 1, 2, 1, 3, 2}, {{0, 3}, {3, 3}}, 4, true},
  };
  for (const Case& c : cases) {
    mesh.indices = c.indices;
    mesh.subMeshes = c.subMeshes;
    mesh.normals.assign(c.normals, Vector3::Up());
    std::string error;
    EXPECT_EQ(mesh.Validate(&error), c.valid) << error;
  }
  EXPECT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 3u);
  EXPECT_EQ(mesh.TriangleCount(), 2u);
  // For the first triangle the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0,
  // -1). This replaces the upward normals that the loop filled in.
  mesh.RecalculateNormals();
  EXPECT_NEAR(mesh.normals[0].z, -1.0f, 1e-5f);  // facing -z, towards a viewer in front
  // The arrays were assigned directly, so the mesh is told of the change before its bounds are
  // read.
  mesh.MarkChanged();
  EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 1, 0));
}

}  // namespace
