/*
 * Fades a wall that stands between the main camera and the player, and brings it back once the
 * line is clear. The fader on the player eases the wall's alpha towards 0.2 and keeps it in one
 * list while it blocks the view and in another while it fades back, then restores its shader and
 * drops it. The tests move the wall between frames and read its material and both lists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/effects/PlayerFadeObjects.h"
#include "tests/support/PhysicsSceneTest.h"

namespace {

using engine::Vector3;

// The player at the origin, the camera 10 m behind it along -z, a wall that can stand in the
// line between them (at z = -5) or beside it (x = 8), and the fader on the player.
class PlayerFadeObjectsTest : public pftest::PhysicsSceneTest {
 protected:
  void SetUp() override {
    pftest::PhysicsSceneTest::SetUp();
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    // The tag is what makes this the main camera; the last case below takes it away to leave none.
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition(Vector3(0, 0, -10));
    m_wall = MakeBox("Wall", Vector3(0, 0, -5), Vector3(3, 3, 0.5f));
    m_wall->SetLayer(Layer("TransparentFX"));
    auto material = std::make_shared<engine::Material>();
    m_wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    engine::GameObject* player = engine::GameObject::Create("Player");
    m_fader = player->AddComponent<helperkit::PlayerFadeObjects>();
    // Must match the layer given to the wall above, or the fader would pass over it.
    m_fader->m_layers = engine::LayerMask::GetMask({"TransparentFX"});
    m_fader->m_capsuleCastRadius = 0.5f;
  }

 public:
  engine::Material& WallMaterial() { return *m_wall->GetComponent<engine::MeshRenderer>()->GetMaterial(); }
  float WallAlpha() { return WallMaterial().GetColor().a; }

  // Public because the case functions in NothingElseFades reach the wall through a reference to
  // this base class, which protected access does not allow from a derived test.
  engine::GameObject* m_wall = nullptr;
  helperkit::PlayerFadeObjects* m_fader = nullptr;
};

TEST_F(PlayerFadeObjectsTest, AnObstacleInTheLineFadesAndComesBackOnceItLeaves) {
  // 10 per second over 0.02 s frames: each frame closes a fifth of the gap.
  RunFrames(1);
  // The gap from 1 to 0.2 is 0.8. One frame closes 10 x 0.02 = 0.2 of it, so alpha drops by 0.16
  // to 0.84.
  EXPECT_NEAR(WallAlpha(), 1.0f - 0.8f * 0.2f, 1e-4f);
  EXPECT_EQ(WallMaterial().GetShader(), engine::MaterialShader::Transparent);
  RunFrames(60);
  EXPECT_NEAR(WallAlpha(), 0.2f, 0.01f);
  EXPECT_EQ(m_fader->Faded().size(), 1u);

  // The wall now spans x = 6.5 to 9.5, well outside the 0.5 m radius of the cast.
  m_wall->GetTransform().SetPosition(Vector3(8, 0, -5));
  RunFrames(1);
  EXPECT_TRUE(m_fader->Faded().empty());
  ASSERT_EQ(m_fader->FadingBack().size(), 1u);
  EXPECT_GT(WallAlpha(), 0.2f);
  RunFrames(60);
  EXPECT_TRUE(m_fader->FadingBack().empty()) << "opaque again, it is forgotten";
  EXPECT_FLOAT_EQ(WallAlpha(), 1.0f);
  EXPECT_EQ(WallMaterial().GetShader(), engine::MaterialShader::Lit) << "its own shader is back";
}

TEST_F(PlayerFadeObjectsTest, ComingBackDuringTheFadeBackStopsIt) {
  RunFrames(30);
  m_wall->GetTransform().SetPosition(Vector3(8, 0, -5));
  RunFrames(3);
  const float halfWayBack = WallAlpha();
  // These two bounds make sure the wall really is partway back. Otherwise its return would only
  // repeat an ordinary first fade.
  ASSERT_GT(halfWayBack, 0.3f);
  ASSERT_LT(halfWayBack, 0.99f);
  m_wall->GetTransform().SetPosition(Vector3(0, 0, -5));
  RunFrames(1);
  EXPECT_TRUE(m_fader->FadingBack().empty());
  EXPECT_LT(WallAlpha(), halfWayBack);
  RunFrames(60);
  EXPECT_NEAR(WallAlpha(), 0.2f, 0.01f);
  // The wall came back while still see-through, so a shader recorded at that moment would be the
  // wrong one to restore. Leaving a second time shows which one was kept.
  m_wall->GetTransform().SetPosition(Vector3(8, 0, -5));
  RunFrames(60);
  EXPECT_EQ(WallMaterial().GetShader(), engine::MaterialShader::Lit)
      << "the shader from before the first fade, not the see-through one of the fade";
}

// What is off the line, on another layer, or with no camera to see it stays opaque.
TEST_F(PlayerFadeObjectsTest, NothingElseFades) {
  struct Case {
    const char* what;
    void (*arrange)(PlayerFadeObjectsTest&);
  };
  const Case cases[] = {
      {"beside the line",
       [](PlayerFadeObjectsTest& t) { t.m_wall->GetTransform().SetPosition(Vector3(8, 0, -5)); }},
      {"on a layer not faded", [](PlayerFadeObjectsTest& t) { t.m_wall->SetLayer(t.Layer("Default")); }},
      {"no main camera",
       [](PlayerFadeObjectsTest&) { engine::Camera::Main()->GetGameObject().SetTag("Untagged"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an untouched scene. The first pass discards the one the test framework set
    // up, and the framework's own TearDown closes the last.
    TearDown();
    SetUp();
    c.arrange(*this);
    RunFrames(10);
    EXPECT_FLOAT_EQ(WallAlpha(), 1.0f);
    EXPECT_TRUE(m_fader->Faded().empty());
  }
}

}  // namespace
