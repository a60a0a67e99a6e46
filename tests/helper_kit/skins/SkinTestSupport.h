#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helper_kit/IEventListener.h"
#include "helper_kit/save/GrowableList.h"
#include "helper_kit/skins/ISkinSaveData.h"
#include "helper_kit/skins/SkinFlags.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinTable.h"

namespace pftest {

/// A skin object that records how it was prepared.
class SkinTestObject : public helperkit::SkinObjectBase {
  PF_COMPONENT(SkinTestObject, helperkit::SkinObjectBase)

 public:
  void Create(int materialIndex, bool isInUI) override {
    ++createCount;
    lastMaterialIndex = materialIndex;
    lastIsInUI = isInUI;
  }
  int createCount = 0;
  int lastMaterialIndex = -1;
  bool lastIsInUI = false;
};

/// One skin of a test table.
struct SkinTestEntry {
  int category = 0;
  int subCategory = 0;
  helperkit::SkinFlags flags = helperkit::SkinFlags::None;
  std::int64_t cost = 0;
  int requiredLevels = 0;
  int rvWatchCount = 0;
};

/// A table of the entries; skin i is named "Skin<i>" and its template "Skin<i>" holds a
/// SkinTestObject on its root and a child "Part".
std::shared_ptr<helperkit::SkinTable> MakeSkinTable(const std::vector<SkinTestEntry>& entries);

/// The player's skin record in memory, counting saves.
class SkinTestSaveData final : public helperkit::ISkinSaveData {
 public:
  explicit SkinTestSaveData(std::shared_ptr<helperkit::SkinTable> table) : m_table(std::move(table)) {}

  void Save() override { ++saves; }
  const helperkit::GrowableList<std::int32_t>& GetUnlockSkinIndices() const override { return unlocked; }
  void AddUnlockedSkinIndex(int skinIndex) override { unlocked.Add(skinIndex); }
  int GetEquippedSkin(int category) const override { return category == 0 ? character : arrow; }
  void SetEquippedSkin(int skinIndex) override {
    (m_table->m_dataArray[static_cast<size_t>(skinIndex)].m_category == 0 ? character : arrow) = skinIndex;
  }
  std::int64_t GetCoins() const override { return coins; }
  void AddCoins(std::int64_t value) override { coins += value; }
  int GetNumLevelsCompleted() const override { return completed; }
  int GetRVWatchCount(int skinIndex) const override { return watchCounts[static_cast<size_t>(skinIndex)]; }
  void SetRVWatchCount(int skinIndex, int count) override {
    watchCounts[static_cast<size_t>(skinIndex)] = count;
  }

  helperkit::GrowableList<std::int32_t> unlocked;
  int character = 0;
  int arrow = 0;
  std::int64_t coins = 0;
  int completed = 0;
  std::vector<int> watchCounts = std::vector<int>(64, 0);
  int saves = 0;

 private:
  std::shared_ptr<helperkit::SkinTable> m_table;
};

/// Records the skin events the bus delivers, as "unlock <index> <source>" and "equip <index>".
class SkinEventLog final : public helperkit::IEventListener {
 public:
  /// Subscribes to both skin events.
  SkinEventLog();
  ~SkinEventLog() override;
  SkinEventLog(const SkinEventLog&) = delete;
  SkinEventLog& operator=(const SkinEventLog&) = delete;

  void OnEvent(const helperkit::BaseEvent& baseEvent) override;
  /// Runs a bus pass and returns what it delivered since the last call.
  std::vector<std::string> Take();

 private:
  std::vector<std::string> m_lines;
};

}  // namespace pftest
