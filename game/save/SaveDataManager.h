#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeSpan.h"
#include "game/Reward.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataRepair.h"
#include "helper_kit/ICurrencyDisplay.h"
#include "helper_kit/ISettings.h"
#include "helper_kit/skins/ISkinSaveData.h"
#include "helper_kit/skins/SkinTable.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"

namespace helperkit {
class BaseAudioManager2D;
class SkinSystem;
}  // namespace helperkit

namespace game {

class ArrowSkinObject;
class CharacterSkinObject;
class GameManagerData;

/// Owner of the player's save record for a whole run: creates and loads it, repairs it against the
/// current content (level templates, skin table, daily calendar), saves it, and offers the small
/// operations the rest of the game reads and changes it with, directly or through the helper
/// library's interfaces (skin system, settings, consent prompt). Also the daily-reward calendar and
/// reward payouts.
///
/// A plain record held by the application controller and authored there (`m_resetSaveData`,
/// `m_skinTable`). Life cycle: Create, then Load, then the operations; Update once per frame. Only
/// Save writes the file; nothing here saves by itself except through the skin system. Needs a
/// running engine (data folder, UTC clock). Main thread only.
class SaveDataManager : public helperkit::ISkinSaveData,
                        public helperkit::ISettings,
                        public helperkit::IPrivacyPolicySaveData {
  PF_RECORD(SaveDataManager)

 public:
  /// The bare name of the save file ("savedata.dat" in the data folder).
  static constexpr std::string_view kSaveFileName = "savedata";
  /// Sound played when a daily reward is claimed.
  static constexpr std::string_view kClaimRewardSound = "claim_reward";
  /// Unlock source of skins paid by the daily calendar.
  static constexpr std::string_view kDailyRewardSource = "daily_reward";

  /// Finds the save file's paths in the data folder, starts from a fresh record, and keeps the
  /// tuning record whose daily calendar the rules use (null: no calendar). Clears the first-launch
  /// flag until Load.
  void Create(std::shared_ptr<const GameManagerData> gameData);
  /// Reads the record and repairs it (SaveDataRepair) against `numTotalLevels` level templates,
  /// `m_skinTable` and the calendar. No file: a fresh record, first launch. A file that cannot be
  /// read is kept aside (SaveDataFunctions::KeepAside, with a warning) before a fresh record is
  /// used, also a first launch. Each repair of damage is logged as the warning "Save data
  /// repaired: {what}". Sets `isFirstLaunch` and LaunchState. Does not save. Returns the repairs.
  /// First removes the temporary files that saves killed mid-write left (their process gone). A file
  /// holding members this version has no field for (a later version's) loads; the warning "Save data
  /// holds members this version does not know: {Class.member, ...}" says so, and the first Save
  /// copies the file aside before replacing it (SaveDataFunctions::KeepCopy).
  std::vector<SaveDataRepair::Note> Load(int numTotalLevels, bool& isFirstLaunch);
  /// Replaces the live record with a fresh one.
  void ResetSaveData();
  /// Writes the record (SaveDataFunctions::Save); a failure is logged there and otherwise ignored.
  /// When the loaded file held unknown members and no copy of it has been kept yet, a copy is made
  /// first; if none can be made the file is not replaced (an error is logged; the next Save tries
  /// again).
  void Save() override;
  /// The per-frame daily-reward check.
  void Update();

  /// The live record.
  SaveData& Data() { return m_saveData; }
  const SaveData& Data() const { return m_saveData; }
  const std::string& FolderPath() const { return m_folderPath; }
  const std::string& FilePath() const { return m_filePath; }
  /// True once the first per-frame check of the run has run.
  bool HasCheckedDailyReward() const { return m_hasCheckedDailyReward; }
  /// Where AddCoins reports balance changes (the coin display; null: nowhere). It must outlive
  /// this manager or be replaced.
  void SetCurrencyDisplay(helperkit::ICurrencyDisplay* display) { m_currencyDisplay = display; }
  /// The skin catalogue the repairs measure against (set by content, or in code).
  const std::shared_ptr<helperkit::SkinTable>& GetSkinTable() const { return m_skinTable; }
  void SetSkinTable(std::shared_ptr<helperkit::SkinTable> table) { m_skinTable = std::move(table); }

  // ISettings.
  bool IsSfxOn() const override;
  bool IsMusicOn() const override;
  bool IsVibrationOn() const override;

  // IPrivacyPolicySaveData: the consent flags (the setters do not save).
  bool HasUserConsentAdvertising() const override;
  bool HasUserConsentAnalytics() const override;
  void SetHasUserConsentAdvertising(bool on) override;
  void SetHasUserConsentAnalytics(bool on) override;
  bool HasSeenPrivacyPolicy() const override;
  void SetHasSeenPrivacyPolicy(bool on) override;

  // ISkinSaveData.
  /// The live list of unlocked skins (empty before it exists).
  const helperkit::GrowableList<std::int32_t>& GetUnlockSkinIndices() const override;
  /// Appends, without a duplicate check.
  void AddUnlockedSkinIndex(int skinIndex) override;
  /// `m_equippedCharacterSkin` for category 0, `m_equippedArrowSkin` for any other.
  int GetEquippedSkin(int category) const override;
  /// Stores the skin in the slot of its category (the skin system's record of it, else the
  /// manager's table); nothing for an index outside the table.
  void SetEquippedSkin(int skinIndex) override;
  std::int64_t GetCoins() const override;
  /// AddCoins(value, 0).
  void AddCoins(std::int64_t value) override;
  int GetNumLevelsCompleted() const override;
  /// The watch count of a skin; 0 for an index without an entry.
  int GetRVWatchCount(int skinIndex) const override;
  /// Ignored for an index without an entry.
  void SetRVWatchCount(int skinIndex, int rvWatchCount) override;

  /// Adds `value` coins (negative: spends; no bound check, wrapping like a 64-bit counter), then
  /// reports the new balance and the change to the currency display with `delay` seconds. Does not
  /// save.
  void AddCoins(std::int64_t value, float delay);
  /// Sets `index` to the equipped skin of the category and returns its template's root component
  /// (the skin system's prefab), or null when there is no such template or no skin system.
  CharacterSkinObject* GetEquippedCharacterSkinPrefab(int& index) const;
  ArrowSkinObject* GetEquippedArrowSkinPrefab(int& index) const;
  /// Marks the level's bonus level unlocked (does not save); ignored for an index without an entry.
  void UnlockBonusLevel(int levelIndex);
  /// False for an index without an entry.
  bool HasUnlockedBonusLevel(int levelIndex) const;
  /// The level's best score; 0 (never won) for an index without an entry.
  int LevelHighscore(int levelIndex) const;

  // Daily rewards and rewards.
  /// The calendar: the tuning record's daily rewards (empty without one).
  const std::vector<Reward>& DailyRewards() const;
  /// UTC now minus the last unlock's stamp (a 0 stamp is year 1, so far more than a day).
  engine::TimeSpan GetTimeSinceLastDailyRewardUnlocked() const;
  void SetDailyRewardUnlockedTimeNow();
  /// UTC now minus the stamp of the last reward taken by advertisement.
  engine::TimeSpan GetTimeSinceLastDailyRewardRV() const;
  void SetTimeSinceLastDailyRewardRVNow();
  /// The start index has reached the calendar's length.
  bool HasClaimedAllDailyRewards() const;
  /// Not the first launch, not all claimed, and a reward unlocked.
  bool IsAbleToGetDailyReward() const;
  /// Not all claimed, and no advertisement reward taken yet or at least a day since the last.
  bool IsAbleToGetDailyRewardRV() const;
  /// Claims the next unlocked reward: plays "claim_reward", moves the calendar on by one and pays
  /// the reward ("daily_reward"). Nothing when none is unlocked or the calendar is at its end.
  void ClaimNextDailyReward();
  /// Whether paying `reward` makes sense: false for None, for a skin only while it is locked, true
  /// for coins (and for unknown types, which GiveReward then reports).
  bool CanGiveReward(const Reward& reward) const;
  /// Pays `reward` when CanGiveReward: coins through AddCoins(amount, coinDelay); a skin unlocked
  /// with `unlockSource` and equipped through the skin system (which saves). An unknown type logs
  /// the error "invalid reward type: {type}".
  void GiveReward(const Reward& reward, std::string_view unlockSource, float coinDelay);

  /// What a loaded record is repaired against: `numTotalLevels` level templates, the categories of
  /// `skinTable`'s skins (none without a table) and the length of `gameData`'s calendar (unknown
  /// without a record).
  static SaveDataRepair::Context MakeRepairContext(int numTotalLevels, const helperkit::SkinTable* skinTable,
                                                   const GameManagerData* gameData);

  /// Authored switch; nothing reads it.
  bool m_resetSaveData = false;

 private:
  /// The level's save entry, or null for an index without one.
  const LevelSaveData* LevelEntry(int levelIndex) const;
  static engine::TimeSpan TimeSince(std::int64_t stamp);
  /// m_unknownMembers as "A, B".
  std::string UnknownMemberList() const;
  static std::int64_t NowStamp();

  std::shared_ptr<helperkit::SkinTable> m_skinTable;
  SaveData m_saveData;
  std::string m_folderPath;
  std::string m_filePath;
  bool m_hasCheckedDailyReward = false;
  /// The loaded file holds members this record has no field for ("SaveData.m_x"): the first save
  /// copies the file aside before it drops them. Empty once copied (or when there were none).
  std::vector<std::string> m_unknownMembers;
  std::shared_ptr<const GameManagerData> m_gameData;
  helperkit::ICurrencyDisplay* m_currencyDisplay = nullptr;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::BaseAudioManager2D> m_audio;
  mutable engine::Ref<helperkit::SkinSystem> m_skins;
};

}  // namespace game
