/*
 * Runs frames against a working skin system to check the components that display skins. Ingame
 * holders follow the equipped skin, previews follow the shop's selection or a custom skin, and the
 * preview camera's texture reaches a UI image. The fixture builds the skin table, the save data
 * and the system; the tests change state on the system and then run a frame, because holders and
 * previews pick up such changes in their own update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/skins/SkinIngameObject.h"
#include "helper_kit/skins/SkinPreviewCamera.h"
#include "helper_kit/skins/SkinPreviewImage.h"
#include "helper_kit/skins/SkinPreviewObject.h"
#include "helper_kit/skins/SkinSystem.h"
#include "tests/helper_kit/skins/SkinTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

// Skins 0, 1, 4 and 5 are character skins, 2 and 3 arrow skins; 0 to 3 are owned.
class SkinHoldersTest : public pftest::EngineTest {
 protected:
  // The base goes first because game objects are created below. EventManager is reset both here
  // and in TearDown, so every test starts from the same state.
  void SetUp() override {
    pftest::EngineTest::SetUp();
    helperkit::EventManager::Reset();
    // The place in the outer list is the skin's index and the inner number its category, so the
    // two entries of 1 make skins 2 and 3 arrow skins.
    m_table = pftest::MakeSkinTable({{0}, {0}, {1}, {1}, {0}, {0}});
    m_save = std::make_unique<pftest::SkinTestSaveData>(m_table);
    for (int skin : {0, 1, 2, 3}) {
      m_save->unlocked.Add(skin);
    }
    m_save->arrow = 2;
    m_system = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
    m_system->SetSkinTable(m_table);
    // The system gets a raw pointer to the save data. The fixture owns that data as a member, so
    // it lives until after TearDown.
    m_system->Create(m_save.get(), nullptr);
  }
  void TearDown() override {
    helperkit::EventManager::Reset();
    pftest::EngineTest::TearDown();
  }

  helperkit::SkinSystem& System() { return *m_system; }

  // Gives null for a null skin and for one of another type, so callers check the result before
  // using it.
  static pftest::SkinTestObject* Shown(helperkit::SkinObjectBase* skin) {
    return dynamic_cast<pftest::SkinTestObject*>(skin);
  }

 private:
  std::shared_ptr<helperkit::SkinTable> m_table;
  std::unique_ptr<pftest::SkinTestSaveData> m_save;
  helperkit::SkinSystem* m_system = nullptr;
};

TEST_F(SkinHoldersTest, AnIngameHolderReplacesItsInstanceTheFrameAfterTheEquippedSkinChanges) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  auto* ingame = holder->AddComponent<helperkit::SkinIngameObject>();
  ingame->m_category = 0;
  ingame->m_materialIndex = 2;
  // The parent is a different object from the holder, so the parent check below cannot pass by the
  // instance landing under the holder.
  ingame->m_skinParent = &parent->GetTransform();
  int changes = 0;
  ingame->OnSkinChangedEvent.Add(holder, [&](helperkit::SkinObjectBase*) { ++changes; });

  RunFrames(1);
  pftest::SkinTestObject* first = Shown(ingame->GetSkin());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().GetName(), "Skin0(Clone)");
  EXPECT_EQ(first->GetTransform().GetParent(), &parent->GetTransform());
  EXPECT_EQ(first->createCount, 1);
  EXPECT_EQ(first->lastMaterialIndex, 2);
  EXPECT_FALSE(first->lastIsInUI);
  EXPECT_EQ(changes, 1);
  // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling.
  const engine::Ref<engine::GameObject> firstObject = &first->GetGameObject();

  ASSERT_TRUE(System().EquipSkin(1));
  EXPECT_EQ(ingame->GetCurrentSkinIndex(), 0) << "the holder looks again in its next frame";
  RunFrames(1);
  ASSERT_NE(Shown(ingame->GetSkin()), nullptr);
  EXPECT_EQ(ingame->GetSkin()->GetGameObject().GetName(), "Skin1(Clone)");
  EXPECT_FALSE(firstObject) << "the old instance is destroyed";
  EXPECT_EQ(changes, 2);
  RunFrames(3);
  EXPECT_EQ(changes, 2) << "an unchanged skin is not made again";
}

TEST_F(SkinHoldersTest, APreviewShowsTheShopsSelectionOnItsLayerAndMakesItOnce) {
  engine::GameObject* previewObject = engine::GameObject::Create("Preview");
  auto* preview = previewObject->AddComponent<helperkit::SkinPreviewObject>();
  preview->m_category = 1;
  preview->m_materialIndex = 1;
  preview->m_layerName = "UI";
  // Skin 3 is an arrow skin like the preview's category but not the equipped one, which is 2.
  // Seeing it proves that the selection is followed.
  System().SetSelectedSkinIndex(3);
  RunFrames(1);
  pftest::SkinTestObject* shown = Shown(preview->GetSkin());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetGameObject().GetName(), "Skin3(Clone)");
  EXPECT_EQ(shown->GetTransform().GetParent(), &previewObject->GetTransform());
  EXPECT_TRUE(shown->lastIsInUI);
  EXPECT_EQ(shown->GetGameObject().GetLayer(), 5);
  ASSERT_EQ(shown->GetTransform().GetChildCount(), 1);
  EXPECT_EQ(shown->GetTransform().GetChild(0)->GetGameObject().GetLayer(), 5) << "descendants too";

  RunFrames(2);
  // The same pointer and a create count still at 1 show that the later frames neither replaced the
  // instance nor set it up again.
  EXPECT_EQ(preview->GetSkin(), shown) << "selecting the skin shown makes no new instance";
  EXPECT_EQ(shown->createCount, 1);

  // Skin 3 stays selected, yet with this flag the preview takes the equipped skin of its category.
  preview->m_useEquippedSkinInSelection = true;
  RunFrames(1);
  ASSERT_NE(preview->GetSkin(), nullptr);
  EXPECT_EQ(preview->GetSkin()->GetGameObject().GetName(), "Skin2(Clone)") << "the equipped arrow skin";

  // The table has six skins, so 99 has no template. The call acts at once, without a frame, and
  // the skin shown before is gone.
  preview->ChangeSkin(99);
  EXPECT_EQ(preview->GetSkin(), nullptr) << "an index without a template shows nothing";
}

TEST_F(SkinHoldersTest, ACustomPreviewRendersWithTheShopClosedUntilTheShopTakesItBack) {
  auto* preview = engine::GameObject::Create("Preview")->AddComponent<helperkit::SkinPreviewObject>();
  engine::GameObject* cameraObject = engine::GameObject::Create("PreviewCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* previewCamera = cameraObject->AddComponent<helperkit::SkinPreviewCamera>();

  System().SetSkinPreviewToCustom(5);
  EXPECT_TRUE(preview->GetUseSelectedSkin()) << "nothing happens without both preview references";

  System().SetPreview(preview, previewCamera);
  RunFrames(1);
  EXPECT_FALSE(camera->IsEnabled()) << "no shop open";
  // Outside custom mode the camera is enabled just while the shop is open; this is checked in both
  // directions, with a frame after each change.
  System().SetIsSkinUIActive(true);
  RunFrames(1);
  EXPECT_TRUE(camera->IsEnabled());
  System().SetIsSkinUIActive(false);
  RunFrames(1);
  EXPECT_FALSE(camera->IsEnabled());

  // Skin 5 is not among the unlocked ones, so a custom preview does not depend on ownership.
  System().SetSkinPreviewToCustom(5);
  ASSERT_NE(preview->GetSkin(), nullptr) << "shown at once";
  EXPECT_EQ(preview->GetSkin()->GetGameObject().GetName(), "Skin5(Clone)");
  // This selection is made while the custom skin is in force. It has no effect yet, but it is what
  // the preview shows once the shop takes it back.
  System().SetSelectedSkinIndex(1);
  RunFrames(1);
  EXPECT_EQ(preview->GetCurrentSkinIndex(), 5) << "the shop's selection is not followed";
  EXPECT_TRUE(camera->IsEnabled()) << "renders with the shop closed";

  // Ends both effects of custom mode: the preview follows the selection again, and the camera
  // depends on the shop, which is still closed.
  System().SetSkinPreviewToSelectedInUnlockUI();
  RunFrames(1);
  EXPECT_EQ(preview->GetCurrentSkinIndex(), 1);
  EXPECT_FALSE(camera->IsEnabled());
}

// The preview camera draws into a picture of its own unless it has one; a UI image shows that
// picture while the skin system has the camera, and its authored picture otherwise.
TEST_F(SkinHoldersTest, ThePreviewCameraDrawsIntoATextureThatTheShopImageShows) {
  struct Case {
    int authoredSize;
    bool authoredTarget;
    int expectedWidth;
    bool warns;
  };
  // A size of 256 is used as it stands, 8 is raised to 16 and 100000 lowered to 2048, both with a
  // warning. In the last case the camera already has a 64 by 64 target, which is kept, so the
  // authored size plays no part.
  for (const Case& c : {Case{256, false, 256, false}, Case{8, false, 16, true},
                        Case{100000, false, 2048, true}, Case{256, true, 64, false}}) {
    SCOPED_TRACE(std::to_string(c.authoredSize) + (c.authoredTarget ? " with a target" : ""));
    // The rounds share one log, so a warning left from an earlier round would count for a later
    // one.
    GetLog().Clear();
    engine::GameObject* object = engine::GameObject::Create("PreviewCamera");
    object->SetActive(false);  // so the fields are authored before it wakes
    auto* camera = object->AddComponent<engine::Camera>();
    auto authored = std::make_shared<engine::RenderTexture>(64, 64);
    if (c.authoredTarget) {
      camera->SetTargetTexture(authored);
    }
    auto* previewCamera = object->AddComponent<helperkit::SkinPreviewCamera>();
    previewCamera->m_textureSize = c.authoredSize;
    // Activating wakes the component, which now sees the authored size and any target set on the
    // camera.
    object->SetActive(true);
    ASSERT_TRUE(previewCamera->GetTexture());
    EXPECT_EQ(previewCamera->GetTexture(), camera->GetTargetTexture());
    EXPECT_EQ(previewCamera->GetTexture()->Width(), c.expectedWidth);
    EXPECT_EQ(previewCamera->GetTexture()->Height(), c.expectedWidth);
    EXPECT_EQ(previewCamera->GetTexture() == authored, c.authoredTarget);
    EXPECT_EQ(
        GetLog().Has(engine::LogLevel::Warning, "SkinPreviewCamera: m_textureSize out of range; clamped"),
        c.warns);
    // The frame lets the destruction finish before the next round makes its own camera.
    engine::Destroy(object);
    RunFrames(1);
  }

  engine::GameObject* cameraObject = engine::GameObject::Create("PreviewCamera");
  cameraObject->AddComponent<engine::Camera>();
  auto* previewCamera = cameraObject->AddComponent<helperkit::SkinPreviewCamera>();
  auto* preview = engine::GameObject::Create("Preview")->AddComponent<helperkit::SkinPreviewObject>();
  engine::GameObject* imageObject = engine::GameObject::Create("Image", engine::RectTransform::StaticType());
  auto* raw = imageObject->AddComponent<engine::RawImage>();
  auto* image = imageObject->AddComponent<helperkit::SkinPreviewImage>();
  RunFrames(1);
  EXPECT_EQ(raw->GetTexture(), nullptr) << "no preview camera on the skin system yet";
  // The image is never given the camera directly; it finds the texture through the skin system, in
  // a frame after this call.
  System().SetPreview(preview, previewCamera);
  RunFrames(1);
  EXPECT_EQ(raw->GetTexture(), previewCamera->GetTexture());
  EXPECT_EQ(image->GetShownTexture(), previewCamera->GetTexture());
  engine::Destroy(cameraObject);
  RunFrames(2);
  // The image was authored without a picture, so going back to its own means null here.
  EXPECT_EQ(raw->GetTexture(), nullptr) << "back to the authored picture once the camera is gone";
}

}  // namespace
