#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/mesh/MeshPrimitives.h"

namespace {

struct PrimitiveCase {
  const char* name;
  engine::Vector3 size;
};

TEST(MeshPrimitivesTest, EveryPrimitiveIsValidClosedOutwardAndOfItsSize) {
  const PrimitiveCase cases[] = {{"cube", {1, 1, 1}},     {"sphere", {1, 1, 1}},  {"capsule", {1, 2, 1}},
                                 {"cylinder", {1, 2, 1}}, {"plane", {10, 0, 10}}, {"quad", {1, 1, 0}},
                                 {"wedge", {1, 1, 1}}};
  for (const PrimitiveCase& c : cases) {
    auto mesh = engine::MeshPrimitives::ByName(c.name);
    ASSERT_TRUE(mesh) << c.name;
    std::string error;
    EXPECT_TRUE(mesh->Validate(&error)) << c.name << ": " << error;
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << c.name;
    engine::Vector3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
    // Clockwise winding from the front: each triangle's winding normal agrees with the vertex
    // normals, and on these convex shapes it points away from the centre.
    engine::Vector3 centre = mesh->GetBounds().center;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      const auto& v = mesh->vertices;
      uint32_t a = mesh->indices[t];
      uint32_t b = mesh->indices[t + 1];
      uint32_t d = mesh->indices[t + 2];
      engine::Vector3 winding = engine::Vector3::Cross(v[b] - v[a], v[d] - v[a]);
      if (winding.SqrMagnitude() < 1e-12f) {
        continue;  // degenerate slivers at the poles of a sphere
      }
      engine::Vector3 middle = (v[a] + v[b] + v[d]) / 3.0f;
      EXPECT_GT(engine::Vector3::Dot(winding, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]), 0.0f)
          << c.name << " triangle " << t / 3;
      if (std::string(c.name) != "plane" && std::string(c.name) != "quad") {
        EXPECT_GE(engine::Vector3::Dot(winding, middle - centre), -1e-6f) << c.name << " triangle " << t / 3;
      }
    }
  }
}

TEST(MeshPrimitivesTest, ContentNamesPrimitivesAsBuiltInAssets) {
  engine::AssetDatabase db(std::string(PF_SOURCE_DIR) + "/content");
  auto cube = db.Load<engine::Mesh>("builtin/cube");
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube, db.Load<engine::Mesh>("builtin/cube")) << "built-ins are shared like any asset";
  EXPECT_FALSE(db.Load("builtin/teapot"));
  EXPECT_EQ(db.Errors().back(), "builtin: no built-in asset \"builtin/teapot\"");
}

}  // namespace
