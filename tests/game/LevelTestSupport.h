#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Template.h"
#include "game/BodyPart.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/LevelInputType.h"
#include "game/LevelManager.h"
#include "helper_kit/save/GrowableList.h"
#include "helper_kit/skins/ISkinSaveData.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/SkinTable.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// The skin part of the player's record in memory: equipped character and arrow skin.
class LevelTestSkinSave final : public helperkit::ISkinSaveData {
 public:
  void Save() override {}
  const helperkit::GrowableList<std::int32_t>& GetUnlockSkinIndices() const override { return unlocked; }
  void AddUnlockedSkinIndex(int skinIndex) override { unlocked.Add(skinIndex); }
  int GetEquippedSkin(int category) const override { return category == 0 ? character : arrow; }
  void SetEquippedSkin(int /*skinIndex*/) override {}
  std::int64_t GetCoins() const override { return 0; }
  void AddCoins(std::int64_t /*value*/) override {}
  int GetNumLevelsCompleted() const override { return 0; }
  int GetRVWatchCount(int /*skinIndex*/) const override { return 0; }
  void SetRVWatchCount(int /*skinIndex*/, int /*count*/) override {}

  helperkit::GrowableList<std::int32_t> unlocked;
  int character = 0;
  int arrow = 1;
};

/// A finish or fail zone of a test level: a 3 m trigger cube.
struct LevelTestZone {
  bool finish = true;
  engine::Vector3 centre{};
};

/// How a test level is laid out.
struct LevelTestLayout {
  game::LevelInputType inputType = game::LevelInputType::Default;
  int winConditionMinScore = 10000;
  int minScore2Stars = 0;
  int minScore3Stars = 0;
  /// Add a holding joint (on a kinematic "Hook" above the spawn point), and the two foot joints.
  bool holdingJoint = false;
  bool footJoints = false;
  /// Height of the spawn point.
  float spawnY = 1.0f;
  std::vector<LevelTestZone> zones{};
};

/// A headless engine with physics (one 0.02 s step per frame) and the game's layers, a skin
/// system whose table holds test characters and arrows, and helpers that make a level from a
/// layout. The skins:
/// 0: a character driven by a RagdollComponent (kinematic bodies until made limp);
/// 1: an arrow; 2: a character with an active-ragdoll controller and score multiplier 1.5;
/// 3: a second arrow; 4: a character like 0 without anchor bodies.
/// Each character has the bodies "Torso" (material "torso"), "Foot_L" and "Foot_R"; all on the
/// layer "PlayerRagdoll", each with a BodyPart and a GroundChecker.
class LevelTest : public EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.frameSeconds = 0.02;
    config.dataDir = m_dir.Path();
  }
  void SetUp() override;
  void TearDown() override;

  /// Makes the application controller with this tuning record (its save data lives in a
  /// scratch folder); the test skin record stays the one the skin system reads.
  game::GameManager& MakeController(std::shared_ptr<game::GameManagerData> data);
  /// Instantiates a level made from `layout`; its LevelManager is the running level.
  game::LevelManager& MakeLevel(const LevelTestLayout& layout = {});
  /// Starts play and aims at the torso through the screen centre.
  void StartAndAim(game::LevelManager& level);
  /// Starts play, aims and pushes: the level is falling afterwards.
  void StartAndPush(game::LevelManager& level);
  /// The body part of the running character named `objectName`.
  game::BodyPart* Part(const std::string& objectName);
  /// The screen centre.
  static engine::Vector3 ScreenCentre() { return {640.0f, 360.0f, 0.0f}; }

  LevelTestSkinSave& SkinSave() { return m_save; }
  helperkit::SkinSystem& Skins() { return *m_skins; }
  engine::PhysicsWorld& World() { return *m_world; }

 private:
  TempDir m_dir;
  std::shared_ptr<engine::AssetDatabase> m_assets;
  engine::PhysicsWorld* m_world = nullptr;
  LevelTestSkinSave m_save;
  helperkit::SkinSystem* m_skins = nullptr;
  std::vector<std::shared_ptr<engine::Template>> m_levels;
};

}  // namespace pftest
