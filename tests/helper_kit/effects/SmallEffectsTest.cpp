/*
 * Exercises several small visual components: sprite flipbooks, a damage colour flash, a generated
 * plane mesh, labels that face the camera and objects that remove themselves. A fixed frame length
 * turns their durations into frame counts. The flipbook and the plane do their work on being
 * enabled, so their objects are set up while inactive and then switched on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "helper_kit/effects/BillboardRotator.h"
#include "helper_kit/effects/MoverDamageColorEffect.h"
#include "helper_kit/effects/OnlyActiveInDebug.h"
#include "helper_kit/effects/OnlyActiveInEditor.h"
#include "helper_kit/effects/PlaneMeshGenerator.h"
#include "helper_kit/effects/SpriteAnimator.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// 0.05 s frames, so a 0.25 s sprite is five frames.
class SmallEffectsTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.05; }
  // Makes n separate sprites. The flipbook test recognises them by pointer, so no two entries may
  // share one.
  static std::vector<std::shared_ptr<engine::Sprite>> Sprites(int n) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < n; ++i) {
      sprites.push_back(std::make_shared<engine::Sprite>("sprite" + std::to_string(i), 4, 4));
    }
    return sprites;
  }
};

TEST_F(SmallEffectsTest, ASpriteAnimationSharesItsDurationAmongItsSprites) {
  struct Case {
    const char* name;
    bool loop;
    int frames;              // frames run after enabling (0.05 s each)
    std::vector<int> shown;  // sprite index shown on each frame boundary, from the first
    int ends;                // OnAnimationEnd raised
  };
  // Four sprites over 1 s: each shows 0.25 s (five frames).
  const Case cases[] = {
      {"looping", true, 25, {0, 1, 2, 3, 0, 1}, 0},
      {"once", false, 25, {0, 1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::Create("Flipbook");
    // Inactive until the sprites, duration and subscribers are in place. Otherwise the animation
    // would start without them and its first events would be missed.
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<helperkit::SpriteAnimator>();
    animator->m_sprites = Sprites(4);
    animator->m_animationDuration = 1.0f;
    animator->m_loop = c.loop;
    std::vector<int> shown;
    int starts = 0;
    int ends = 0;
    animator->OnAnimationStart.Add([&] { ++starts; });
    animator->OnAnimationEnd.Add([&] { ++ends; });
    animator->OnSetSprite.Add([&](const std::shared_ptr<engine::Sprite>& sprite) {
      for (int i = 0; i < 4; ++i) {
        if (sprite == animator->m_sprites[static_cast<size_t>(i)]) {
          shown.push_back(i);
        }
      }
      // The image already holds the new sprite when the event arrives, so a subscriber can read it
      // from there.
      EXPECT_EQ(image->GetSprite(), sprite);
    });
    object->SetActive(true);
    EXPECT_FLOAT_EQ(animator->FrameDeltaTime(), 0.25f);
    // 25 frames are 1.25 s. Looping, the sprite changes at 0, 0.25, 0.5, 0.75, 1 and 1.25 s, which
    // gives six entries; playing once, it ends after the fourth sprite.
    RunFrames(c.frames);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(animator->HasAnimationEnded(), !c.loop);
    // The subscribers hold references to this pass's local variables, so the object must go before
    // they do.
    engine::DestroyImmediate(object);
  }

  // No sprites: no share of the duration to divide, nothing to show, nothing runs.
  GameObject* empty = GameObject::Create("Empty");
  auto* none = empty->AddComponent<helperkit::SpriteAnimator>();
  EXPECT_EQ(none->FrameDeltaTime(), 0.0f);
  // With no sprites there is no valid index to wrap to, so it stays at 0.
  none->SetFrameIndex(7);
  EXPECT_EQ(none->FrameIndex(), 0);
  none->PlayAnimation();
  RunFrames(3);
  EXPECT_FALSE(none->IsAnimationRunning());
  none->m_sprites = Sprites(3);
  none->SetFrameIndex(7);
  // The index wraps around the list: 7 mod 3 = 1.
  EXPECT_EQ(none->FrameIndex(), 1);
}

TEST_F(SmallEffectsTest, ADamageFlashGoesToTheHitColourAndBackTwice) {
  auto material = std::make_shared<engine::Material>();
  GameObject* mover = GameObject::Create("Mover");
  GameObject* body = GameObject::Create("Body");
  body->GetTransform().SetParent(&mover->GetTransform(), false);
  // The renderer sits on a child, so the effect on the mover has to look below its own object to
  // find the material.
  body->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(material);
  auto* flash = mover->AddComponent<helperkit::MoverDamageColorEffect>();
  flash->m_lerpDuration = 0.2f;  // four frames a blend
  ASSERT_EQ(flash->Materials().size(), 1u);
  flash->StartEffect();
  std::vector<float> green;
  // Two flashes, each there and back, take four blends of four frames, 16 in all. The other eight
  // are slack, so the effect has finished by the last sample.
  for (int i = 0; i < 24; ++i) {
    RunFrames(1);
    green.push_back(flash->Materials()[0]->GetColor().g);
  }
  // Green falls to 0 at the hit colour (red) and comes back to 1 at white.
  int reds = 0;
  // Counts arrivals at red, not frames spent there. After one is counted, green must rise above
  // 0.95 before the next can be, so neighbouring samples near red are not counted twice.
  bool atRed = false;
  for (float g : green) {
    if (!atRed && g < 0.05f) {
      ++reds;
    }
    atRed = g < 0.05f ? true : (g > 0.95f ? false : atRed);
  }
  EXPECT_EQ(reds, 2);
  EXPECT_EQ(flash->CurrentCount(), 0);
  EXPECT_NEAR(green.back(), 1.0f, 1e-5f) << "ends at the default colour";
}

TEST_F(SmallEffectsTest, APlaneGridIsCentredWithAQuadPerCell) {
  GameObject* object = GameObject::Create("Plane");
  auto* filter = object->AddComponent<engine::MeshFilter>();
  object->SetActive(false);
  auto* plane = object->AddComponent<helperkit::PlaneMeshGenerator>();
  plane->m_numHorizontal = 3;
  plane->m_numVertical = 2;
  plane->m_width = 6.0f;
  plane->m_height = 4.0f;
  object->SetActive(true);
  const std::shared_ptr<engine::Mesh>& mesh = filter->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // 3 x 2 cells with four vertices of their own give 24, and two triangles per cell give 12.
  EXPECT_EQ(mesh->vertices.size(), 24u);
  EXPECT_EQ(mesh->TriangleCount(), 12u);
  EXPECT_EQ(mesh->GetBounds().center, Vector3::Zero());
  // Extents are half sizes: 6 x 4 gives 3 and 2, with no depth.
  EXPECT_EQ(mesh->GetBounds().extents, Vector3(3, 2, 0));
  // Cells run along the width first, four vertices each, so vertex 4 opens the second cell. A cell
  // is 6 / 3 = 2 wide, which puts it at x = -3 + 2 = -1 on the bottom edge.
  EXPECT_EQ(mesh->vertices[4], Vector3(-1, -2, 0)) << "the second column starts a third across";
  EXPECT_EQ(mesh->normals[0], Vector3(0, 0, 1));
  EXPECT_EQ(helperkit::PlaneMeshGenerator::GetSurfaceNormalFromIndices(mesh->vertices, 0, 1, 2),
            Vector3(0, 0, 1));
  plane->m_numHorizontal = 0;
  // One column by two rows is two cells, hence eight vertices. Counting zero as one also keeps the
  // width from being divided by zero.
  EXPECT_EQ(plane->BuildMesh()->vertices.size(), 8u) << "no columns counts as one";
}

TEST_F(SmallEffectsTest, ABillboardFacesTheCameraAndMarkedObjectsNeverAppear) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition(Vector3(0, 0, -10));
  GameObject* label = GameObject::Create("Label");
  label->GetTransform().SetPosition(Vector3(3, 0, 0));
  auto* billboard = label->AddComponent<helperkit::BillboardRotator>();
  RunFrames(1);
  // The unrotated camera looks along +z, so the label faces -z even though it stands 3 m to the
  // side.
  EXPECT_NEAR(Vector3::Dot(label->GetTransform().Forward(), Vector3::Back()), 1.0f, 1e-5f)
      << "against the camera's forward, not at its position";
  billboard->m_fullBillboard = true;
  RunFrames(1);
  // In full mode the label turns to the camera's position: from (3, 0, 0) to (0, 0, -10) is (-3,
  // 0, -10).
  EXPECT_NEAR(Vector3::Dot(label->GetTransform().Forward(), Vector3(-3, 0, -10).Normalized()), 1.0f, 1e-5f);

  GameObject* debugOnly = GameObject::Create("DebugOnly");
  debugOnly->AddComponent<helperkit::OnlyActiveInDebug>();
  GameObject* editorOnly = GameObject::Create("EditorOnly");
  editorOnly->AddComponent<helperkit::OnlyActiveInEditor>();
  // These handles are taken before the frame runs, because the raw pointers could not be used to
  // find out whether the objects are gone.
  const engine::Ref<GameObject> a(debugOnly);
  const engine::Ref<GameObject> b(editorOnly);
  RunFrames(1);
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(b.Get(), nullptr);
}

}  // namespace
