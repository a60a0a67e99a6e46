#include "game/skins/CharacterSkinObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"
#include "game/Player.h"
#include "helper_kit/skins/SkinIngameObject.h"
#include "helper_kit/skins/SkinPreviewObject.h"
#include "tests/game/skins/SkinContentFixture.h"

namespace {

using CharacterSkinObjectTest = pftest::SkinContentPhysicsTest;

// Every character skin: a preview instance loses its Player by the end of the frame and keeps the
// ragdoll as a model; an instance worn in a level stays the player character.
TEST_F(CharacterSkinObjectTest, APreviewLosesThePlayerAndALevelInstanceKeepsIt) {
  helperkit::SkinSystem* system = MakeSkins();
  ASSERT_NE(system, nullptr);
  int characters = 0;
  for (int skin = 0; skin < system->GetSkinCount(); ++skin) {
    // Category 0 holds the character skins; the others are skipped.
    if (system->GetSkinData(skin).m_category != 0) {
      continue;
    }
    ++characters;
    for (bool isInUI : {true, false}) {
      SCOPED_TRACE(system->GetSkinData(skin).m_name + (isInUI ? " in the shop" : " in a level"));
      helperkit::SkinObjectBase* made = system->InstantiateSkin(skin, nullptr, 1, isInUI);
      ASSERT_NE(made, nullptr);
      EXPECT_NE(dynamic_cast<game::CharacterSkinObject*>(made), nullptr);
      // The Ref can still be asked after the frame and gives null once the Player is destroyed,
      // where a raw pointer would dangle.
      engine::Ref<game::Player> player = made->GetComponent<game::Player>();
      ASSERT_NE(player.Get(), nullptr) << "Destroy is deferred to the end of the frame";
      RunFrames(1);
      // One line covers both uses: the Player must be gone when isInUI is true and still there
      // when it is false.
      EXPECT_EQ(player.Get() == nullptr, isInUI);
      EXPECT_NE(made->GetComponent<engine::ActiveRagdoll>(), nullptr);
      std::vector<engine::Rigidbody*> bodies;
      made->GetGameObject().GetComponentsInChildren(bodies);
      // The same 16 bodies are expected in both uses, so removing the Player must not take parts
      // of the ragdoll with it.
      EXPECT_EQ(bodies.size(), 16u);
      engine::Destroy(&made->GetGameObject());
    }
  }
  // Guards against an empty pass: without character skins the loop would check nothing and still
  // succeed.
  EXPECT_GE(characters, 8);
}

// The same template through the two holders: the game scene's preview shows the shop's selection
// without a Player, on the preview layer; a holder in a level keeps it.
TEST_F(CharacterSkinObjectTest, ThePreviewHolderShowsAModelAndTheLevelHolderACharacter) {
  helperkit::SkinSystem* system = MakeSkins();
  ASSERT_NE(system, nullptr);
  helperkit::SkinPreviewObject* preview = system->GetSkinPreviewObject();
  ASSERT_NE(preview, nullptr);
  const int golden = system->GetSkinTable()->GetSkinIndexByName("Golden");
  ASSERT_GE(golden, 0);
  // The two holders have different sources: the preview follows the shop's selection, the level
  // holder the equipped skin in the save. Both are set to the same skin before the frames run.
  system->SetSelectedSkinIndex(golden);
  m_save.character = golden;

  engine::GameObject* level = engine::GameObject::Create("Level");
  auto* holder = level->AddComponent<helperkit::SkinIngameObject>();
  holder->m_category = 0;
  holder->m_materialIndex = 1;
  RunFrames(2);

  ASSERT_NE(preview->GetSkin(), nullptr);
  EXPECT_EQ(preview->GetCurrentSkinIndex(), golden);
  EXPECT_EQ(preview->GetSkin()->GetComponent<game::Player>(), nullptr);
  const int layer = engine::LayerMask::NameToLayer(preview->m_layerName);
  ASSERT_GE(layer, 0) << "the preview layer is one of the project's";
  std::vector<engine::Transform*> all;
  preview->GetSkin()->GetGameObject().GetComponentsInChildren(all, true);
  // The whole hierarchy is checked, since a layer set on the root alone would leave the model's
  // child parts on another one.
  for (const engine::Transform* t : all) {
    EXPECT_EQ(t->GetGameObject().GetLayer(), layer) << t->GetGameObject().GetName();
  }

  ASSERT_NE(holder->GetSkin(), nullptr);
  EXPECT_EQ(holder->GetCurrentSkinIndex(), golden);
  EXPECT_NE(holder->GetSkin()->GetComponent<game::Player>(), nullptr);
}

}  // namespace
