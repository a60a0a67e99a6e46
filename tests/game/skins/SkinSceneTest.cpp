#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/GameManager.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/skins/SkinFlags.h"
#include "helper_kit/skins/SkinPreviewObject.h"
#include "helper_kit/skins/SkinSystem.h"
#include "tests/support/EngineTest.h"

namespace {

// The shipped game scene, loaded as the game loads it: the application controller finds the
// scene's skin system, creates it over the player's record and grants the premium skin, and the
// preview shows a skin from the first frames on.
class SkinSceneTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.dataDir = m_dir.Path(); }
  void SetUp() override {
    EngineTest::SetUp();
    helperkit::EventManager::Reset();
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
  }
  void TearDown() override {
    EngineTest::TearDown();
    helperkit::EventManager::Reset();
  }

  pftest::TempDir m_dir;
};

TEST_F(SkinSceneTest, TheControllerCreatesTheScenesSkinSystemAndGrantsThePremiumSkin) {
  ASSERT_TRUE(engine::SceneManager::Get().LoadScene(1));
  RunFrames(3);
  helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  ASSERT_NE(system, nullptr) << "nobody created the skin system";
  EXPECT_EQ(system->GetGameObject().GetName(), "Skins");
  ASSERT_NE(game::GameManager::Instance(), nullptr);
  EXPECT_EQ(system->GetSaveData(), &game::GameManager::Instance()->SaveManager());

  const int premium = system->GetSkinTable()->GetSkinIndexByName("Golden");
  ASSERT_GE(premium, 0);
  EXPECT_TRUE(system->GetSkinData(premium).HasFlag(helperkit::SkinFlags::SpecialPopup2));
  EXPECT_TRUE(system->HasUnlockedSkin(premium));
  EXPECT_TRUE(system->HasUnlockedSkin(0));
  EXPECT_EQ(system->GetEquippedSkin(0), 0) << "the premium grant does not equip";
  // The save data knows the table: a fresh record owns and wears the first arrow skin.
  const int firstArrow = system->GetSkinTable()->GetFirstSkinByCategory(1);
  ASSERT_GT(firstArrow, 0);
  EXPECT_EQ(system->GetEquippedSkin(1), firstArrow);
  EXPECT_TRUE(system->HasUnlockedSkin(firstArrow));
  ASSERT_NE(system->GetSkinPreviewObject(), nullptr);
  EXPECT_EQ(system->GetSkinPreviewObject()->GetCurrentSkinIndex(), 0);
}

}  // namespace
