#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/ManualClock.h"
#include "game/GameManagerData.h"
#include "game/Reward.h"
#include "game/save/SaveDataFile.h"
#include "game/save/SaveDataManager.h"
#include "game/skins/ArrowSkinObject.h"
#include "game/skins/CharacterSkinObject.h"
#include "helper_kit/ICurrencyDisplay.h"
#include "helper_kit/save/SaveDataFunctions.h"
#include "helper_kit/skins/SkinSystem.h"
#include "tests/helper_kit/AudioManagerTestSupport.h"

namespace pftest {

/// Remembers every balance change reported to the coin display.
class RecordingCurrencyDisplay final : public helperkit::ICurrencyDisplay {
 public:
  struct Change {
    std::int64_t newAmount;
    std::int64_t amountAdded;
    float delay;
  };
  void AddCurrencyEvent(std::int64_t newAmount, std::int64_t amountAdded, float delay) override {
    changes.push_back({newAmount, amountAdded, delay});
  }
  std::vector<Change> changes;
};

/// A skin table of the game's own skin objects: "C" entries are character skins, "A" arrow skins.
inline std::shared_ptr<helperkit::SkinTable> MakeGameSkinTable(const std::string& kinds) {
  auto table = std::make_shared<helperkit::SkinTable>();
  for (size_t i = 0; i < kinds.size(); ++i) {
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype("Skin" + std::to_string(i)));
    helperkit::SkinData skin;
    if (kinds[i] == 'A') {
      root->AddComponent<game::ArrowSkinObject>();
      skin.m_category = 1;
    } else {
      root->AddComponent<game::CharacterSkinObject>();
    }
    skin.m_name = "Skin" + std::to_string(i);
    skin.m_object = templ;
    table->m_dataArray.push_back(std::move(skin));
  }
  return table;
}

/// An engine on a hand-set clock (UTC 2026-01-01 at start) with a data folder, a recording audio
/// device with the "claim_reward" sound, a skin system over a table (skins 0, 1, 3, 5 character
/// skins, 2 and 4 arrow skins) and a save manager that each Start makes anew, as a new run would.
class SaveManagerTest : public AudioManagerTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    m_clock = std::make_shared<engine::ManualClock>(0.0, kStartTicks);
    config.clock = m_clock;
    config.dataDir = m_dir.Path();
  }
  void SetUp() override {
    AudioManagerTest::SetUp();
    MakeManager<helperkit::BaseAudioManager2D>(Table({"claim_reward"}));
    TakePlayed();  // the manager's music
    m_table = MakeGameSkinTable("CCACAC");
    m_gameData = std::make_shared<game::GameManagerData>();
    for (int i = 0; i < 10; ++i) {
      m_gameData->m_dailyRewards.push_back({game::RewardType::Coins, 10 * (i + 1), 0});
    }
    m_system = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
    m_system->SetSkinTable(m_table);
  }

  /// A new run: a fresh manager, created and loaded with `levels` level templates; the skin system
  /// is handed the new manager. Returns the repairs.
  std::vector<game::SaveDataRepair::Note> Start(int levels = 3) {
    m_manager = std::make_unique<game::SaveDataManager>();
    m_manager->SetSkinTable(m_table);
    m_manager->Create(m_gameData);
    m_manager->SetCurrencyDisplay(&m_display);
    auto notes = m_manager->Load(levels, m_firstLaunch);
    m_system->Create(m_manager.get(), m_manager.get());
    return notes;
  }

  std::string SaveFile() const { return m_dir.Path() + "/savedata.dat"; }
  void WriteRecord(const game::SaveData& data) {
    ASSERT_TRUE(game::SaveDataFile::Save(data, m_dir.Path(), SaveFile()));
  }
  void WriteGraph(const helperkit::NrbfGraph& graph) {
    ASSERT_TRUE(helperkit::SaveDataFunctions::Save(graph, m_dir.Path(), SaveFile()));
  }
  /// The record now in the file.
  game::SaveData ReadRecord() {
    game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(SaveFile());
    EXPECT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded) << loaded.error;
    return loaded.data;
  }
  /// Moves the wall clock on (and real time with it) and runs the manager's per-frame check.
  void Pass(double seconds) {
    m_clock->Advance(seconds);
    m_manager->Update();
  }
  /// UTC now as the save file stores it.
  std::int64_t NowStamp() const { return m_clock->UtcTicks() | (std::int64_t{1} << 62); }

  game::SaveDataManager& Manager() { return *m_manager; }
  game::SaveData& Data() { return m_manager->Data(); }
  helperkit::SkinSystem& System() { return *m_system; }

  static constexpr double kDay = 24.0 * 3600.0;

  TempDir m_dir;
  std::shared_ptr<engine::ManualClock> m_clock;
  std::shared_ptr<helperkit::SkinTable> m_table;
  std::shared_ptr<game::GameManagerData> m_gameData;
  helperkit::SkinSystem* m_system = nullptr;
  std::unique_ptr<game::SaveDataManager> m_manager;
  RecordingCurrencyDisplay m_display;
  bool m_firstLaunch = false;
};

}  // namespace pftest
