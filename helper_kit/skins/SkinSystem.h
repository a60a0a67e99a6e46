#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/ISettings.h"
#include "helper_kit/save/GrowableList.h"
#include "helper_kit/skins/ISkinSaveData.h"
#include "helper_kit/skins/SkinData.h"
#include "helper_kit/skins/SkinTable.h"
#include "helper_kit/skins/SkinUnlockRandomCosts.h"

namespace engine {
class Transform;
}

namespace helperkit {

class SkinObjectBase;
class SkinPreviewCamera;
class SkinPreviewObject;

/// The skin catalogue and every rule about it: which skins the player owns, which one is equipped
/// per category, buying with coins, advertisement counts, the random unlock's candidates and
/// price, and the next skin by level progress. It is the only writer of the skin part of the
/// player's record, reached through ISkinSaveData; every unlock queues a SkinUnlockedEvent and
/// every equip a SkinEquippedEvent on the event bus.
///
/// Skin indices are positions in the authored table. Ownership is the saved list of owned indices;
/// an index outside the table is never owned and never becomes so. Queries build new lists by
/// walking the whole table (no caching). Before Create (no save data) nothing is owned or
/// equipped, the balance is 0 and unlocks and equips do nothing. Main thread only.
class SkinSystem : public engine::Component {
  PF_COMPONENT(SkinSystem, engine::Component)

 public:
  /// The system that Create was last called on, while it exists; else null.
  static SkinSystem* Instance() { return s_instance.Get(); }

  /// Makes this the Instance and keeps both interfaces; both must outlive the component (or
  /// Create is called again). Called once by the application controller after the save data has
  /// been loaded.
  void Create(ISkinSaveData* saveData, ISettings* settings);

  /// Whether the owned list holds `skinIndex` (any value; an index outside the table is not owned).
  bool HasUnlockedSkin(int skinIndex) const;
  /// Appends the skin to the owned list, saves and queues a SkinUnlockedEvent with `unlockSource`;
  /// nothing for an index outside the table or an owned skin. Does not equip.
  void UnlockSkin(int skinIndex, std::string_view unlockSource);
  /// False, doing nothing, for an index outside the table or a skin not owned. Otherwise stores it
  /// as its category's equipped skin and saves when it was not already, then in either case queues
  /// a SkinEquippedEvent and returns true.
  bool EquipSkin(int skinIndex);
  /// The skin is not owned, carries BuyWithCoins and the balance is at least its price. False for
  /// an index outside the table.
  bool CanBuySkinWithCoins(int skinIndex) const;
  /// When CanBuySkinWithCoins: spends the price, then UnlockSkin (which saves), and returns true.
  /// Otherwise false and nothing changes. Does not equip.
  bool BuySkin(int skinIndex, std::string_view unlockSource);
  /// Adds one to the skin's saved advertisement count; once the count reaches the skin's
  /// GetRVWatchCount, UnlockSkin and EquipSkin. The count is saved at once (by the unlock, or on
  /// its own), so a watched advertisement survives a kill. Nothing for an index outside the table.
  void AddRVWatchCount(int skinIndex, std::string_view unlockSource);

  /// The record of `skinIndex`; a blank record for an index outside the table.
  const SkinData& GetSkinData(int skinIndex) const;
  /// The SkinObjectBase on the root of the skin's template (its authored prototype: instantiate
  /// its object to wear the skin), or null for an index outside the table.
  SkinObjectBase* GetSkinPrefab(int skinIndex) const;
  /// Instantiates the skin's template under `parent` (a root of the scene when null) and calls
  /// Create(materialIndex, isInUI) on the new instance, which it returns; null for an index without
  /// a template.
  SkinObjectBase* InstantiateSkin(int skinIndex, engine::Transform* parent, int materialIndex,
                                  bool isInUI) const;
  /// Destroys the object of `shown` (if any) and shows `skinIndex` instead: InstantiateSkin, kept in
  /// `shown` (left empty for an index without a template). Returns the new instance or null.
  SkinObjectBase* ReplaceSkin(engine::Ref<SkinObjectBase>& shown, int skinIndex, engine::Transform* parent,
                              int materialIndex, bool isInUI) const;
  /// Whether some skin is not owned, carries BuyWithCoins and costs no more than the balance.
  bool CanBuyAnySkin() const;

  /// New lists of the indices not owned, ascending, optionally of one category (and sub-category).
  std::vector<int> GetLockedSkinIndices() const;
  std::vector<int> GetLockedSkinIndices(int category) const;
  std::vector<int> GetLockedSkinIndices(int category, int subCategory) const;
  /// The live owned list, in the order of unlocking (empty before Create).
  const GrowableList<std::int32_t>& GetUnlockedSkinIndices() const;
  /// New lists of the owned indices of a category (and sub-category), ascending.
  std::vector<int> GetUnlockedSkinIndices(int category) const;
  std::vector<int> GetUnlockedSkinIndices(int category, int subCategory) const;
  /// New lists of all indices, optionally of one category (and sub-category), ascending.
  std::vector<int> GetTotalSkinIndices() const;
  std::vector<int> GetTotalSkinIndices(int category) const;
  std::vector<int> GetTotalSkinIndices(int category, int subCategory) const;

  /// The random unlock's candidates on a page, ascending: the locked skins that carry none of
  /// WatchRV, SpecialPopup1, SpecialPopup2, SpecialPopup3 and whose level requirement the
  /// completed-level count meets.
  std::vector<int> GetSkinsForRandomUnlock(int category, int subCategory) const;
  bool HasSkinsToUnlockRandom(int category, int subCategory) const;
  /// Price of the next random unlock on a page: the entry of the category's price table at the
  /// number of owned skins of the page (the last entry once the page has more owned skins than
  /// the table has entries; 0 for an empty table or a category without prices), plus the
  /// page's surcharge when the surcharge table has an entry for it.
  int GetCurrentUnlockRandomCost(int categoryIndex, int subcategoryIndex) const;
  /// Candidates exist and the balance covers the current price.
  bool IsAbleToUnlockRandom(int categoryIndex, int subcategoryIndex) const;
  /// The locked skin with the smallest level requirement r >= max(1, completed levels), the lower
  /// index on a tie, or -1 (both outputs 0). `progress` is 1 when the completed count n >= 1 is a
  /// multiple of `levelStep`, else (n mod levelStep) / levelStep; `prevProgress` is
  /// (max(n - 1, 0) mod levelStep) / levelStep. A `levelStep` below 1 counts as 1.
  int GetNextSkinToUnlockViaProgress(float& progress, float& prevProgress, int levelStep) const;
  /// Unlocks (without equipping) the first skin flagged SpecialPopup2, the premium skin every player
  /// gets; a no-op once owned. Returns its index, or -1 when the table has none. Called by the
  /// application controller right after Create.
  int GrantPremiumSkin();

  /// Only when both preview references are set: the preview stops following the shop and shows
  /// `skinIndex` at once, and the preview camera renders whether or not a shop is open.
  void SetSkinPreviewToCustom(int skinIndex);
  /// Only when both preview references are set: the preview follows the shop's selection again and
  /// the preview camera renders only while a shop window is open.
  void SetSkinPreviewToSelectedInUnlockUI();

  /// The equipped skin of a category, or -1 before Create.
  int GetEquippedSkin(int category) const;
  /// The number of skins in the table (0 without one).
  int GetSkinCount() const;

  /// True while a skin shop window is open (set by the shop); the preview camera reads it.
  bool GetIsSkinUIActive() const { return m_isSkinUIActive; }
  void SetIsSkinUIActive(bool active) { m_isSkinUIActive = active; }
  /// The skin selected in the shop (written by the shop, read by the shop and the preview).
  int GetSelectedSkinIndex() const { return m_selectedSkinIndex; }
  void SetSelectedSkinIndex(int skinIndex) { m_selectedSkinIndex = skinIndex; }
  /// Added to a skin's level requirement wherever the shop shows it (display only).
  int GetRequiredLevelOffset() const { return m_requiredLevelOffset; }

  const std::shared_ptr<SkinTable>& GetSkinTable() const { return m_skinTable; }
  ISkinSaveData* GetSaveData() const { return m_saveData; }
  ISettings* GetSettings() const { return m_settings; }

  /// Setters for systems made in code (tests, tools); content sets the fields.
  void SetSkinTable(std::shared_ptr<SkinTable> table) { m_skinTable = std::move(table); }
  void SetRequiredLevelOffset(int offset) { m_requiredLevelOffset = offset; }
  void SetUnlockRandomCostsPerCategory(std::vector<SkinUnlockRandomCosts> costs) {
    m_unlockRandomCostsPerCategory = std::move(costs);
  }
  /// The random-unlock prices, by category.
  const std::vector<SkinUnlockRandomCosts>& GetUnlockRandomCostsPerCategory() const {
    return m_unlockRandomCostsPerCategory;
  }
  void SetPreview(SkinPreviewObject* previewObject, SkinPreviewCamera* previewCamera);
  /// The authored preview and its camera, or null (not set, or gone).
  SkinPreviewObject* GetSkinPreviewObject() const;
  SkinPreviewCamera* GetSkinPreviewCamera() const;

  void OnDestroy() override;

 private:
  bool InTable(int skinIndex) const;
  // Indices of the table in ascending order whose record passes `keep`.
  template <typename Keep>
  std::vector<int> Collect(Keep keep) const;

  static engine::Ref<SkinSystem> s_instance;

  std::shared_ptr<SkinTable> m_skinTable;
  engine::Ref<SkinPreviewObject> m_skinPreviewObject;
  engine::Ref<SkinPreviewCamera> m_skinPreviewCamera;
  int m_requiredLevelOffset = 0;
  std::vector<SkinUnlockRandomCosts> m_unlockRandomCostsPerCategory;
  ISkinSaveData* m_saveData = nullptr;
  ISettings* m_settings = nullptr;
  bool m_isSkinUIActive = false;
  int m_selectedSkinIndex = 0;
};

}  // namespace helperkit
