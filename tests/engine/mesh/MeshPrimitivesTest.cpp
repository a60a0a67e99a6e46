/*
 * Loads a built-in mesh through the asset database: the same name must return the same shared
 * object, and an unknown built-in name must fail and record an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/mesh/MeshPrimitives.h"

namespace {

TEST(MeshPrimitivesTest, ContentNamesPrimitivesAsBuiltInAssets) {
  engine::AssetDatabase db(std::string(PF_SOURCE_DIR) + "/content");
  auto cube = db.Load<engine::Mesh>("builtin/cube");
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube, db.Load<engine::Mesh>("builtin/cube")) << "built-ins are shared like any asset";
  EXPECT_FALSE(db.Load("builtin/teapot"));
  EXPECT_EQ(db.Errors().back(), "builtin: no built-in asset \"builtin/teapot\"");
}

}  // namespace
