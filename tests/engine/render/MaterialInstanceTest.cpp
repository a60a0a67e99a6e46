/*
 * Checks how renderers hand out private copies of shared materials, and how those copies reach the
 * draw list. Boxes and skinned parts are built in a test scene, tinted through their instances,
 * then gathered by RenderSystem::Collect for a camera, so batches and copies can be inspected
 * without drawing a frame. The last test loads a material from a content folder instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineTest.h"

namespace {

class MaterialInstanceTest : public pftest::EngineTest {
 protected:
  std::shared_ptr<engine::Material> MakeMaterial(const char* name, engine::Color color) {
    auto m = std::make_shared<engine::Material>();
    m->SetName(name);
    m->SetColor(color);
    return m;
  }
  // The box gets the fixture's one mesh, so boxes with different materials can still end up in one
  // batch. Without a position it stands at the origin.
  engine::MeshRenderer* MakeBox(const std::shared_ptr<engine::Material>& material, engine::Vector3 at = {}) {
    engine::GameObject* object = engine::GameObject::Create("Box");
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::MeshFilter>()->SetMesh(m_cube);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  // One mesh shared by every box, as content's "builtin/cube" is.
  std::shared_ptr<engine::Mesh> m_cube = engine::MeshPrimitives::Cube();
};

TEST_F(MaterialInstanceTest, TintingOneRendererLeavesTheSharedAssetAndOtherRenderersAlone) {
  auto shared = MakeMaterial("crate", engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  engine::MeshRenderer* a = MakeBox(shared);
  engine::MeshRenderer* b = MakeBox(shared);
  // The first GetMaterial call makes the renderer's own copy and puts it in place of the shared
  // material for drawing. GetSharedMaterial keeps returning the original.
  engine::Material* instance = a->GetMaterial();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, shared.get());
  EXPECT_EQ(instance->GetName(), "crate (Instance)");
  EXPECT_TRUE(instance->IsInstance());
  instance->SetColor(engine::Color::Red());
  EXPECT_EQ(a->GetMaterial(), instance);  // the same instance on later calls
  EXPECT_EQ(shared->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  // DrawnMaterial looks without making a copy. It has to be asked before b's GetMaterial call
  // below, after which b would draw its own instance and this check would fail.
  EXPECT_EQ(b->DrawnMaterial(0), shared.get());
  EXPECT_EQ(a->DrawnMaterial(0), instance);
  EXPECT_EQ(a->GetSharedMaterial(), shared);
  // b's own instance starts from the shared colour, not a's tint.
  EXPECT_EQ(b->GetMaterial()->GetColor(), shared->GetColor());
  // Setting shared materials drops the instance.
  a->SetSharedMaterial(shared);
  EXPECT_EQ(a->DrawnMaterial(0), shared.get());
}

// Part, bone and material lists run in parallel: index 2 is foot_r in each of them, which the
// checks on instances[2], materials[2] and copies[2] rely on.
TEST_F(MaterialInstanceTest, SkinnedRendererPartsHaveTheirOwnMaterialsFoundByName) {
  engine::GameObject* root = engine::GameObject::Create("Ragdoll");
  auto* renderer = root->AddComponent<engine::SkinnedMeshRenderer>();
  std::vector<engine::SkinnedMeshPart> parts;
  std::vector<std::shared_ptr<engine::Material>> materials;
  const std::shared_ptr<engine::Mesh> capsule = engine::MeshPrimitives::Capsule();
  for (const char* name : {"torso", "foot_l", "foot_r"}) {
    engine::GameObject* bone = engine::GameObject::Create(name);
    bone->GetTransform().SetParent(&root->GetTransform());
    engine::SkinnedMeshPart part;
    part.m_bone = &bone->GetTransform();
    part.m_mesh = capsule;
    parts.push_back(part);
    materials.push_back(MakeMaterial(name, engine::Color::White()));
  }
  renderer->SetParts(parts);
  renderer->SetSharedMaterials(materials);
  // Asking for the materials makes an instance for every part, so the tint below changes the drawn
  // colour and not the entry in the shared list.
  const auto& instances = renderer->GetMaterials();
  ASSERT_EQ(instances.size(), 3u);
  // The lookup ignores case and accepts part of a name. "foot" fits both foot_l and foot_r and
  // gives the first, index 1; a name that fits nothing gives -1.
  EXPECT_EQ(renderer->FindMaterialIndex("FOOT_R"), 2);
  EXPECT_EQ(renderer->FindMaterialIndex("foot"), 1);
  EXPECT_EQ(renderer->FindMaterialIndex("hand"), -1);
  instances[2]->SetColor(engine::Color::Red());
  EXPECT_EQ(materials[2]->GetColor(), engine::Color::White());

  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::DrawList list;
  engine::RenderSystem::Collect(*camera, list);
  // One mesh and shader: one batch of three copies, each part in its own colour.
  ASSERT_EQ(list.MeshBatches().size(), 1u);
  const auto& copies = list.MeshBatches()[0].instances;
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[2].color, engine::Color::Red());
  EXPECT_EQ(copies[0].color, engine::Color::White());
}

// Fifty boxes alternate between two shared materials and each gets its own tint, yet they must
// form one batch, since colour travels with each copy. Just a different mesh or shader may open a
// new one.
TEST_F(MaterialInstanceTest, BatchesGrowWithMeshesAndMaterialKindsNotWithObjects) {
  auto red = MakeMaterial("red", engine::Color::Red());
  auto blue = MakeMaterial("blue", engine::Color::Blue());
  auto glass = MakeMaterial("glass", engine::Color(1, 1, 1, 0.5f));
  glass->SetShader(engine::MaterialShader::Transparent);
  for (int i = 0; i < 50; ++i) {
    MakeBox(i % 2 == 0 ? red : blue, engine::Vector3(static_cast<float>(i), 0, 0))
        ->GetMaterial()
        ->SetColor(engine::Color(static_cast<float>(i) / 50.0f, 0.5f, 0.5f, 1.0f));
  }
  MakeBox(glass);
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshPrimitives::Sphere());
  // The ball reuses the red material of half the cubes, so its mesh alone sets it apart. The total
  // is 50 cubes + 1 glass cube + 1 ball = 52 copies.
  ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(red);
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::DrawList list;
  engine::RenderSystem::Collect(*camera, list);
  // Opaque cubes (50 tinted instances), the transparent cube, the sphere.
  EXPECT_EQ(list.MeshBatches().size(), 3u);
  EXPECT_EQ(list.InstanceCount(), 52u);
  EXPECT_FALSE(list.MeshBatches()[1].castShadows);  // transparent surfaces cast no shadow
}

// Three boxes share a mesh and material and differ in one respect each: one is on a masked layer,
// one is disabled, one is plain. They would share a batch, so the copies are counted and not the
// batches.
TEST_F(MaterialInstanceTest, CullingMaskAndDisabledRenderersAreLeftOut) {
  auto red = MakeMaterial("red", engine::Color::Red());
  engine::MeshRenderer* hidden = MakeBox(red);
  hidden->GetGameObject().SetLayer(5);
  engine::MeshRenderer* off = MakeBox(red);
  off->SetEnabled(false);
  MakeBox(red);
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // Clearing bit 5 of a full mask hides layer 5 and leaves every other layer visible.
  camera->SetCullingMask(engine::LayerMask(~(1 << 5)));
  engine::DrawList list;
  engine::RenderSystem::Collect(*camera, list);
  EXPECT_EQ(list.InstanceCount(), 1u);
}

// The file is written before the database is opened on the folder, and the asset is asked for by
// its path without the .json ending.
TEST_F(MaterialInstanceTest, MaterialsLoadFromContent) {
  pftest::TempDir dir;
  dir.Write("materials/glass.json",
            R"({"type": "Material", "m_color": [0.5, 0.75, 1, 0.25], "m_shader": "Transparent"})");
  engine::AssetDatabase assets(dir.Path());
  auto material = assets.Load<engine::Material>("materials/glass");
  ASSERT_NE(material, nullptr);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty error list.
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  EXPECT_EQ(material->GetShader(), engine::MaterialShader::Transparent);
  // These four channel values are exact in binary floating point, so they can be compared without
  // a tolerance.
  EXPECT_EQ(material->GetColor(), engine::Color(0.5f, 0.75f, 1.0f, 0.25f));
  // Unnamed materials are named after their file.
  EXPECT_EQ(material->CreateInstance()->GetName(), "glass (Instance)");
}

}  // namespace
