/*
 * Breaks meshes into shards and checks the pieces: each source triangle becomes a closed
 * four-sided solid with its own mesh, convex collider, rigidbody and fader, and the source object
 * goes at the end of the frame. CreateMeshPiece is checked alone for its geometry, and Shatter for
 * plain and scaled objects. The last test runs physics until resting shards have faded and
 * vanished, while one kept in motion stays.
 */
#include "helper_kit/effects/MeshExploder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/effects/MeshFader.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using helperkit::MeshExploder;

class MeshExploderTest : public pftest::PhysicsTest {
 protected:
  // The source mesh is a unit cube, so the scale is also the size in metres. Its six faces of two
  // triangles each give the twelve shards counted below.
  GameObject* MakeCube(Vector3 position, Vector3 scale = Vector3::One()) {
    GameObject* cube = GameObject::Create("Crate");
    cube->SetTag("Explodable");
    cube->GetTransform().SetPosition(position);
    cube->GetTransform().SetLocalScale(scale);
    cube->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshPrimitives::Cube());
    cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    cube->AddComponent<engine::BoxCollider>();
    return cube;
  }
};

TEST_F(MeshExploderTest, ACubeBecomesTwelveClosedShardsThatCanBreakAgain) {
  GameObject* cube = MakeCube(Vector3(0, 5, 0));
  // A raw pointer cannot tell that its object has been destroyed. This handle reads null
  // afterwards, which the check after the frame relies on.
  const engine::Ref<GameObject> original(cube);
  const std::vector<GameObject*> shards = MeshExploder::Shatter(*cube);
  ASSERT_EQ(shards.size(), 12u);
  // The crate itself lasts until the end of the frame, but its collider is off at once, so the
  // shards that start inside it do not collide with it.
  EXPECT_FALSE(cube->GetComponent<engine::BoxCollider>()->IsEnabled());
  for (size_t i = 0; i < shards.size(); ++i) {
    const GameObject* shard = shards[i];
    EXPECT_EQ(shard->GetName(), "piece_" + std::to_string(i));
    EXPECT_TRUE(shard->CompareTag("Explodable"));
    EXPECT_EQ(shard->GetTransform().GetPosition(), Vector3(0, 5, 0));
    const auto& mesh = *shard->GetComponent<engine::MeshFilter>()->GetMesh();
    // Four triangles with three vertices each and none shared, so each face can carry its own flat
    // normal.
    EXPECT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    EXPECT_TRUE(shard->GetComponent<engine::MeshCollider>()->IsConvex());
    EXPECT_EQ(shard->GetComponent<engine::MeshCollider>()->GetSharedMesh().get(), &mesh);
    EXPECT_NE(shard->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(shard->GetComponent<helperkit::MeshFader>(), nullptr);
    // The apex sinks inwards along the face normal by 0.3 x the mean size (1 m): 0.3 m.
    const Vector3 faceCentre = (mesh.vertices[0] + mesh.vertices[1] + mesh.vertices[2]) / 3.0f;
    // Vertices 0 to 2 are the outer face, and vertex 5 is one of the copies of the inner tip.
    const Vector3 apex = mesh.vertices[5];
    EXPECT_NEAR((faceCentre - apex).Magnitude(), 0.3f, 1e-5f);
    // Mesh coordinates are local, with the cube's centre at the origin, so the shorter vector is
    // the point nearer the centre. For a face at x = 0.5 the squared lengths are about 0.31 for
    // the face centre and 0.10 for the apex.
    EXPECT_LT(apex.SqrMagnitude(), faceCentre.SqrMagnitude()) << "towards the cube's centre";
    for (const engine::Vector4& t : mesh.tangents) {
      EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z)) << shard->GetName();
      EXPECT_TRUE(t.w == 1.0f || t.w == -1.0f);
    }
  }
  RunFrames(1);
  EXPECT_EQ(original.Get(), nullptr) << "the target goes at the end of the frame";

  // A shard breaks again: four triangles, four shards.
  EXPECT_EQ(MeshExploder::Shatter(*shards[3]).size(), 4u);
}

TEST_F(MeshExploderTest, ShardsCarryTheirTrianglesFaceNormalAndTangentsWithoutDivisionByZero) {
  // One triangle in the x-z plane seen from above, with UVs that span it.
  const auto piece =
      MeshExploder::CreateMeshPiece(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector2(0, 0),
                                    Vector2(0, 1), Vector2(1, 0), Vector3::Up(), 0.5f);
  // Each of the twelve vertices is used once. The order within a triple decides which side of the
  // triangle is its front, so the reversed triples matter as much as the numbers in them.
  EXPECT_EQ(piece->indices, (std::vector<uint32_t>{0, 1, 2, 5, 4, 3, 6, 7, 8, 11, 10, 9}));
  // The apex is the mean of the three corners, (1/3, 0, 1/3), moved 0.5 against the upward normal.
  EXPECT_EQ(piece->vertices[5], Vector3(1.0f / 3, -0.5f, 1.0f / 3));
  EXPECT_NEAR(Vector3::Dot(piece->normals[0], Vector3::Up()), 1.0f, 1e-5f) << "the top face keeps its normal";
  // The spanning top face gives the u direction (+x) as the tangent there.
  EXPECT_NEAR(Vector3::Dot(Vector3(piece->tangents[0].x, piece->tangents[0].y, piece->tangents[0].z),
                           Vector3::Right()),
              1.0f, 1e-4f);
  // The side faces' UVs repeat (uv1, uv3, uv3 and the like): determinant 0, which divided by
  // zero before. Every tangent is a finite unit vector perpendicular to its normal.
  for (size_t i = 0; i < piece->tangents.size(); ++i) {
    const Vector3 t(piece->tangents[i].x, piece->tangents[i].y, piece->tangents[i].z);
    EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z)) << i;
    EXPECT_NEAR(t.Magnitude(), 1.0f, 1e-4f) << i;
    EXPECT_NEAR(Vector3::Dot(t, piece->normals[i]), 0.0f, 1e-4f) << i;
  }
}

TEST_F(MeshExploderTest, InWorldShapeTheShardsCoverTheScaledObject) {
  GameObject* pane = MakeCube(Vector3(2, 1, 0), Vector3(3, 2, 0.1f));
  // With true, the object's scale is worked into the shard vertices.
  const std::vector<GameObject*> shards = MeshExploder::Shatter(*pane, true);
  ASSERT_EQ(shards.size(), 12u);
  float maxX = 0.0f;
  for (const GameObject* shard : shards) {
    for (const Vector3& v : shard->GetComponent<engine::MeshFilter>()->GetMesh()->vertices) {
      // The vertices stay relative to the pane's position. In world coordinates the largest x
      // would be 2 + 1.5 = 3.5, and without the scale it would be 0.5.
      maxX = std::max(maxX, v.x);
    }
  }
  EXPECT_NEAR(maxX, 1.5f, 1e-4f) << "the pane's half width, not the unit cube's";
}

TEST_F(MeshExploderTest, ShardsAtRestFadeOutAndGoButMovingOnesStay) {
  // The floor's top is at y = 0 and the cube's underside at y = 0.3, so the shards have a short
  // drop before they settle.
  MakeBox("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* cube = MakeCube(Vector3(0, 0.6f, 0), Vector3(0.6f, 0.6f, 0.6f));
  std::vector<engine::Ref<GameObject>> shards;
  // Shards are destroyed while the loop below runs, so they are held by handles that turn null and
  // not by raw pointers.
  for (GameObject* shard : MeshExploder::Shatter(*cube, true)) {
    shards.emplace_back(shard);
  }
  // One shard kept moving for ever: lifted each step so it never sleeps.
  GameObject* restless = shards[0].Get();
  restless->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  // Moved well clear of the pile, so the other shards neither hit it nor are kept awake by it.
  restless->GetTransform().SetPosition(Vector3(5, 3, 5));
  int faded = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    // The direction flips each frame, so the shard keeps a speed of 1 m/s yet stays near its
    // place.
    restless->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, frame % 2 == 0 ? 1.0f : -1.0f));
    RunFrames(1);
    for (size_t i = 1; i < shards.size(); ++i) {
      const GameObject* shard = shards[i].Get();
      // The null test must come first, since a shard that finished fading in an earlier frame no
      // longer exists.
      if (shard != nullptr && shard->GetComponent<helperkit::MeshFader>()->fadeOut) {
        const float alpha = shard->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor().a;
        // The fade lasts 2 s: after 0.5 s alpha is 1 - 0.5 / 2 = 0.75. The clamp below covers a
        // last frame that runs past the end.
        const float expected = 1.0f - shard->GetComponent<helperkit::MeshFader>()->FadedSeconds() / 2.0f;
        EXPECT_NEAR(alpha, std::max(expected, 0.0f), 1e-4f);
      }
    }
  }
  for (size_t i = 1; i < shards.size(); ++i) {
    faded += shards[i].Get() == nullptr ? 1 : 0;
  }
  EXPECT_EQ(faded, 11) << "every resting shard faded and went";
  ASSERT_NE(shards[0].Get(), nullptr);
  EXPECT_FALSE(shards[0].Get()->GetComponent<helperkit::MeshFader>()->fadeOut);
}

}  // namespace
