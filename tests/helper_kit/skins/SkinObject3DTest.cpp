/*
 * Checks how Create on a 3D skin resets its position and picks its materials. The fixture builds a
 * skin with a body and a hat as children; the body starts with two materials and the hat with
 * none, and there are two variants for each. The tests call Create with an index and read the
 * renderers back by material name, which tells changed ones from those left alone.
 */
#include "helper_kit/skins/SkinObject3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

std::shared_ptr<engine::Material> SkinObject3DTestMaterial(const std::string& name) {
  auto material = std::make_shared<engine::Material>();
  material->SetName(name);
  return material;
}

class SkinObject3DTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Skin");
    m_skin = root->AddComponent<helperkit::SkinObject3D>();
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->GetTransform().SetParent(&root->GetTransform(), false);
    m_body = body->AddComponent<engine::SkinnedMeshRenderer>();
    // The second material is there to show that Create swaps the first slot and keeps the rest.
    m_body->SetSharedMaterials({SkinObject3DTestMaterial("start"), SkinObject3DTestMaterial("second part")});
    engine::GameObject* hat = engine::GameObject::Create("Hat");
    hat->GetTransform().SetParent(&root->GetTransform(), false);
    m_hat = hat->AddComponent<engine::MeshRenderer>();
    m_skin->m_characterMaterials = {SkinObject3DTestMaterial("body 1"), SkinObject3DTestMaterial("body 2")};
    m_skin->m_accessoryMaterials = {SkinObject3DTestMaterial("hat 1"), SkinObject3DTestMaterial("hat 2")};
    m_skin->m_characterRenderers = {m_body};
    m_skin->m_accessoryRenderers = {m_hat};
    // Moved off the origin, so that the tests can see Create set the position back to zero.
    root->GetTransform().SetLocalPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
  }

  std::string Body() const { return m_body->GetSharedMaterial()->GetName(); }
  // The hat starts without a material, hence the null check. Body needs none, since SetUp gives
  // its renderer materials.
  std::string Hat() const {
    return m_hat->GetSharedMaterial() ? m_hat->GetSharedMaterial()->GetName() : "none";
  }

  helperkit::SkinObject3D* m_skin = nullptr;
  engine::SkinnedMeshRenderer* m_body = nullptr;
  engine::MeshRenderer* m_hat = nullptr;
};

TEST_F(SkinObject3DTest, TheMaterialIndexPicksTheVariantOfBothArraysCountingFromOne) {
  m_skin->Create(2, false);
  EXPECT_EQ(m_skin->GetTransform().GetLocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Body(), "body 2");
  EXPECT_EQ(m_body->GetSharedMaterials()[1]->GetName(), "second part") << "only the first material changes";
  EXPECT_EQ(Hat(), "hat 2");
  m_skin->Create(1, true);
  EXPECT_EQ(Body(), "body 1");
  EXPECT_EQ(Hat(), "hat 1");
}

TEST_F(SkinObject3DTest, AnIndexWithoutAnEntryLeavesThatArraysRenderersAlone) {
  // With two entries in each array, 0 and -1 fall below the first and 3 past the last. No round
  // changes a material, so the starting names hold for the next one.
  for (int index : {0, -1, 3}) {
    m_skin->Create(index, false);
    EXPECT_EQ(Body(), "start") << index;
    EXPECT_EQ(Hat(), "none") << index;
  }
  // The range is checked for each array by itself: index 2 still fits the body's two entries but
  // not the single hat entry left.
  m_skin->m_accessoryMaterials.pop_back();
  m_skin->Create(2, false);
  EXPECT_EQ(Body(), "body 2");
  EXPECT_EQ(Hat(), "none") << "the accessory array has no second entry";
}

TEST_F(SkinObject3DTest, WithoutBodyMaterialsOnlyThePositionIsSet) {
  // An empty body array stops the hat as well, although index 1 would find "hat 1".
  m_skin->m_characterMaterials.clear();
  m_skin->Create(1, false);
  EXPECT_EQ(m_skin->GetTransform().GetLocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Body(), "start");
  EXPECT_EQ(Hat(), "none");
}

}  // namespace
