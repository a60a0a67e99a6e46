#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "helper_kit/ISettings.h"
#include "helper_kit/save/GrowableList.h"
#include "helper_kit/skins/ISkinSaveData.h"
#include "helper_kit/skins/SkinSystem.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// A player record in memory for the shipped catalogue: skins 0 and the first arrow owned and
/// equipped, as a fresh save has them.
class SkinContentSaveData final : public helperkit::ISkinSaveData, public helperkit::ISettings {
 public:
  void Save() override { ++saves; }
  const helperkit::GrowableList<std::int32_t>& GetUnlockSkinIndices() const override { return unlocked; }
  void AddUnlockedSkinIndex(int skinIndex) override { unlocked.Add(skinIndex); }
  int GetEquippedSkin(int category) const override { return category == 0 ? character : arrow; }
  void SetEquippedSkin(int skinIndex) override { (skinIndex < firstArrow ? character : arrow) = skinIndex; }
  std::int64_t GetCoins() const override { return coins; }
  void AddCoins(std::int64_t value) override { coins += value; }
  int GetNumLevelsCompleted() const override { return 0; }
  int GetRVWatchCount(int /*skinIndex*/) const override { return 0; }
  void SetRVWatchCount(int /*skinIndex*/, int /*count*/) override {}
  bool IsSfxOn() const override { return false; }
  bool IsMusicOn() const override { return false; }
  bool IsVibrationOn() const override { return false; }

  helperkit::GrowableList<std::int32_t> unlocked;
  int firstArrow = 0;
  int character = 0;
  int arrow = 0;
  std::int64_t coins = 0;
  int saves = 0;
};

/// The shipped content's skin objects in a live engine: MakeSkins instantiates the game scene's
/// "Skins" object (the skin system with its table, the preview and its camera) and creates the
/// system over an in-memory record.
class SkinContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
    GetEngine().SetAssets(m_assets);
  }

  /// The live skin system of the game scene, created; null (with a test failure) when the content
  /// does not have one.
  helperkit::SkinSystem* MakeSkins() {
    m_scene = m_assets->Load<engine::Template>("scenes/game");
    EXPECT_TRUE(m_assets->Errors().empty()) << JoinLines(m_assets->Errors());
    if (!m_scene || m_scene->Root() == nullptr) {
      ADD_FAILURE() << "no game scene";
      return nullptr;
    }
    engine::Transform* block = m_scene->Root()->GetTransform().Find("Skins");
    if (block == nullptr) {
      ADD_FAILURE() << "the game scene has no \"Skins\" object";
      return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(block->GetGameObject());
    auto* system = made->GetComponent<helperkit::SkinSystem>();
    if (system == nullptr || !system->GetSkinTable()) {
      ADD_FAILURE() << "\"Skins\" has no skin system with a table";
      return nullptr;
    }
    m_save.firstArrow = system->GetSkinTable()->GetFirstSkinByCategory(1);
    m_save.arrow = m_save.firstArrow;
    m_save.unlocked.Add(0);
    m_save.unlocked.Add(m_save.firstArrow);
    system->Create(&m_save, &m_save);
    return system;
  }

  std::shared_ptr<engine::AssetDatabase> m_assets;
  std::shared_ptr<engine::Template> m_scene;
  SkinContentSaveData m_save;
};

/// The same with a physics world (Bullet) and one 0.02 s physics step per frame, for live ragdolls.
class SkinContentPhysicsTest : public SkinContentTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    SkinContentTest::SetUp();
    GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  }
};

}  // namespace pftest
