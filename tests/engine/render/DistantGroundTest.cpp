/*
 * Checks the height chosen for the distant ground, given a set of drawn pieces and an eye height.
 * Each case becomes a draw list of scaled, turned cubes, and Height gets just that list and the
 * eye's y. The expected answer is the underside of the lowest opaque floor, or a fixed depth under
 * the eye when no piece counts as one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/render/DistantGround.h"
#include "engine/render/DrawList.h"

namespace {

struct Piece {
  engine::Vector3 position;
  engine::Vector3 scale;
  float yaw = 0.0f;  // degrees about y
  engine::MaterialShader shader = engine::MaterialShader::Lit;
};

struct GroundCase {
  const char* what;
  std::vector<Piece> pieces;
  float expected;  // the eye is at y = 10
};

class DistantGroundTest : public testing::TestWithParam<GroundCase> {};

TEST_P(DistantGroundTest, LiesUnderTheLowestFloorElseBelowTheEye) {
  const std::shared_ptr<engine::Mesh> cube = engine::MeshPrimitives::Cube();
  engine::Material lit;
  engine::Material seeThrough;
  seeThrough.SetShader(engine::MaterialShader::Transparent);
  engine::DrawList list;
  for (const Piece& piece : GetParam().pieces) {
    const engine::Matrix4x4 model = engine::Matrix4x4::TRS(
        piece.position, engine::Quaternion::Euler(engine::Vector3(0, piece.yaw, 0)), piece.scale);
    // The list is handed a raw pointer, so both materials are declared outside the loop and
    // outlive the Height call.
    const engine::Material* material =
        piece.shader == engine::MaterialShader::Transparent ? &seeThrough : &lit;
    list.AddMesh(cube, 0, material, model, true, true);
  }
  EXPECT_NEAR(engine::DistantGround::Height(list, 10.0f), GetParam().expected, 1e-4f) << GetParam().what;
}

// Undersides are centre y minus half the y scale: the 20 x 2 x 12 slab at -6 gives -6 - 1 = -7,
// while the 2 m block reaches -21 and must still be passed over. The turned square spans 6 cos 45
// + 6 sin 45 = 8.49 m.
INSTANTIATE_TEST_SUITE_P(
    Scenes, DistantGroundTest,
    testing::Values(
        GroundCase{"nothing in view: 16 m under the eye", {}, 10.0f - engine::DistantGround::kDepthBelowEye},
        GroundCase{"a 30 x 20 m slab: its bottom", {{{0, -1.5f, 10}, {30, 1, 20}}}, -2.0f},
        GroundCase{"steps, crates and a wall are no floors",
                   {{{0, -3, 1}, {4, 3, 0.55f}}, {{2, -5, 3}, {1, 1, 1}}, {{0, -4, 8}, {20, 4, 0.4f}}},
                   10.0f - engine::DistantGround::kDepthBelowEye},
        GroundCase{"the lowest of two floors",
                   {{{0, 4, 0}, {20, 1, 20}}, {{0, -6, 30}, {20, 2, 12}}, {{0, -20, 0}, {2, 2, 2}}},
                   -7.0f},
        GroundCase{"a 6 m square turned 45 degrees spans 8.5 m along x and z",
                   {{{0, 0, 0}, {6, 1, 6}, 45.0f}},
                   -0.5f},
        GroundCase{"see-through water is no floor",
                   {{{0, -3, 10}, {60, 2, 60}, 0.0f, engine::MaterialShader::Transparent},
                    {{0, -1.5f, 10}, {30, 1, 20}}},
                   -2.0f}),
    [](const testing::TestParamInfo<GroundCase>& instance) {
      // Test names allow no spaces or punctuation, so the index names the case and its text is
      // printed on failure.
      return "Case" + std::to_string(instance.index);
    });

}  // namespace
