/*
 * Keeps one live save record in memory, loaded and repaired at the start, changed through small
 * accessors and written out by Save. Create must come before Load, as it sets the file path and
 * the calendar that Load uses. The calendar's state is a start index, the next reward to claim,
 * and a count of rewards unlocked from there: Update raises the count, and ClaimNextDailyReward
 * moves one reward from the count to the start. Unknown members found by Load stay listed until
 * Save has kept a copy of the file.
 */
#include "game/save/SaveDataManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "game/GameConstants.h"
#include "game/GameManagerData.h"
#include "game/LaunchState.h"
#include "game/save/SaveDataFile.h"
#include "game/skins/ArrowSkinObject.h"
#include "game/skins/CharacterSkinObject.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/save/SaveDataFunctions.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

namespace {

// The static list outlives the call, so getters that return a reference have something to return
// while the record's own list is null.
const helperkit::GrowableList<std::int32_t>& SaveDataManagerNoSkins() {
  static const helperkit::GrowableList<std::int32_t> empty;
  return empty;
}

const std::vector<Reward>& SaveDataManagerNoRewards() {
  static const std::vector<Reward> empty;
  return empty;
}

// Measures elapsed time, not a change of date: 23 hours across midnight is false, 24 hours is
// true. A negative span, from a stamp ahead of the clock, is false as well.
bool SaveDataManagerIsDay(engine::TimeSpan span) {
  return span.TotalDays() >= 1.0;
}

}  // namespace

// Names only the two authored members. The live record, paths and calendar are left out because
// Create and Load fill them at run time.
PF_DEFINE_RECORD(SaveDataManager) {
  type.Field("m_resetSaveData", &SaveDataManager::m_resetSaveData);
  type.Field("m_skinTable", &SaveDataManager::m_skinTable);
}

// Also drops what an earlier run left in this object, but not the skin table, which is authored or
// set from outside.
void SaveDataManager::Create(std::shared_ptr<const GameManagerData> gameData) {
  m_gameData = std::move(gameData);
  helperkit::SaveDataFunctions::MakePaths(kSaveFileName, m_folderPath, m_filePath);
  ResetSaveData();
  m_hasCheckedDailyReward = false;
  m_unknownMembers.clear();
  LaunchState::SetIsFirstLaunch(false);
}

void SaveDataManager::ResetSaveData() {
  m_saveData = SaveData();
}

std::vector<SaveDataRepair::Note> SaveDataManager::Load(int numTotalLevels, bool& isFirstLaunch) {
  helperkit::SaveDataFunctions::RemoveStaleTemporaries(m_filePath);
  SaveDataFile::LoadResult loaded = SaveDataFile::Load(m_filePath);
  isFirstLaunch = loaded.status != helperkit::SaveLoadStatus::Loaded;
  if (loaded.status == helperkit::SaveLoadStatus::Unreadable) {
    // Its bytes may still hold the player's progress: the fresh record must not overwrite them.
    helperkit::SaveDataFunctions::KeepAside(m_filePath, loaded.error);
  }
  // Holes describe the record that was read. With a fresh record in its place they are cleared, so
  // Repair does not report nulls that this record never had.
  if (isFirstLaunch) {
    ResetSaveData();
    loaded.holes = SaveDataHoles();
  } else {
    m_saveData = std::move(loaded.data);
  }
  m_unknownMembers = std::move(loaded.unknownMembers);
  if (!m_unknownMembers.empty()) {
    engine::Log::Warning("Save data holds members this version does not know: " + UnknownMemberList());
  }
  // Runs on a fresh record too: its lists must grow to the skin table and level count, because the
  // indexed setters below ignore an index that has no entry.
  std::vector<SaveDataRepair::Note> notes = SaveDataRepair::Repair(
      m_saveData, loaded.holes, MakeRepairContext(numTotalLevels, m_skinTable.get(), m_gameData.get()));
  // Routine repairs happen on ordinary loads, so only damage is worth a warning; the caller still
  // gets both kinds.
  for (const SaveDataRepair::Note& note : notes) {
    if (note.damage) {
      engine::Log::Warning("Save data repaired: " + note.text);
    }
  }
  LaunchState::SetIsFirstLaunch(isFirstLaunch);
  return notes;
}

// Categories are pushed in table order, so a position in skinCategories is the skin index. Without
// `gameData` the reward count keeps its default of -1, unknown, which differs from 0, a known but
// empty calendar.
SaveDataRepair::Context SaveDataManager::MakeRepairContext(int numTotalLevels,
                                                           const helperkit::SkinTable* skinTable,
                                                           const GameManagerData* gameData) {
  SaveDataRepair::Context context;
  context.numTotalLevels = numTotalLevels;
  if (skinTable != nullptr) {
    for (const helperkit::SkinData& skin : skinTable->m_dataArray) {
      context.skinCategories.push_back(skin.m_category);
    }
  }
  if (gameData != nullptr) {
    context.dailyRewardCount = static_cast<int>(gameData->m_dailyRewards.size());
  }
  return context;
}

void SaveDataManager::Save() {
  std::error_code ec;
  // The error_code overload keeps a failing file check from throwing out of a save.
  if (!m_unknownMembers.empty() && !std::filesystem::exists(m_filePath, ec)) {
    m_unknownMembers.clear();  // the file went elsewhere; there is nothing left to replace
  }
  // An empty result means that no copy was made. Returning with the list intact leaves the old
  // file in place and makes the next Save come through here again.
  if (!m_unknownMembers.empty()) {
    // The record cannot carry them: the file that does is kept before it is replaced.
    if (helperkit::SaveDataFunctions::KeepCopy(
            m_filePath, "it holds members this version does not know (" + UnknownMemberList() + ")")
            .empty()) {
      return;
    }
    // Cleared only once the copy exists, so one copy is made per load and later saves write
    // directly.
    m_unknownMembers.clear();
  }
  SaveDataFile::Save(m_saveData, m_folderPath, m_filePath);
}

std::string SaveDataManager::UnknownMemberList() const {
  std::string list;
  for (const std::string& member : m_unknownMembers) {
    list += (list.empty() ? "" : ", ") + member;
  }
  return list;
}

bool SaveDataManager::IsSfxOn() const {
  return m_saveData.m_settings.sfxOn;
}

bool SaveDataManager::IsMusicOn() const {
  return m_saveData.m_settings.musicOn;
}

bool SaveDataManager::IsVibrationOn() const {
  return m_saveData.m_settings.vibration;
}

bool SaveDataManager::HasUserConsentAdvertising() const {
  return m_saveData.m_hasConsentAdvertising;
}

bool SaveDataManager::HasUserConsentAnalytics() const {
  return m_saveData.m_hasConsentAnalytics;
}

void SaveDataManager::SetHasUserConsentAdvertising(bool on) {
  m_saveData.m_hasConsentAdvertising = on;
}

void SaveDataManager::SetHasUserConsentAnalytics(bool on) {
  m_saveData.m_hasConsentAnalytics = on;
}

bool SaveDataManager::HasSeenPrivacyPolicy() const {
  return m_saveData.m_hasSeenPrivacyPolicy;
}

void SaveDataManager::SetHasSeenPrivacyPolicy(bool on) {
  m_saveData.m_hasSeenPrivacyPolicy = on;
}

// While the list is null this refers to the shared empty one. A caller that holds on to that
// reference would not see skins added later, since AddUnlockedSkinIndex creates a separate list.
const helperkit::GrowableList<std::int32_t>& SaveDataManager::GetUnlockSkinIndices() const {
  return m_saveData.m_unlockedSkinIndices ? *m_saveData.m_unlockedSkinIndices : SaveDataManagerNoSkins();
}

void SaveDataManager::AddUnlockedSkinIndex(int skinIndex) {
  if (!m_saveData.m_unlockedSkinIndices) {
    m_saveData.m_unlockedSkinIndices.emplace();
  }
  m_saveData.m_unlockedSkinIndices->Add(skinIndex);
}

int SaveDataManager::GetEquippedSkin(int category) const {
  return category == GameConstants::skinCategoryCharacter ? m_saveData.m_equippedCharacterSkin
                                                          : m_saveData.m_equippedArrowSkin;
}

// Asks the skin system's table first and falls back to the manager's own, so equipping also works
// before a skin system exists. The category stays unset when neither table contains the index, and
// then both slots keep their values.
void SaveDataManager::SetEquippedSkin(int skinIndex) {
  std::optional<int> category;
  if (const helperkit::SkinSystem* system = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance);
      system != nullptr && system->GetSkinTable() && system->GetSkinTable()->Contains(skinIndex)) {
    category = system->GetSkinData(skinIndex).m_category;
  } else if (m_skinTable && m_skinTable->Contains(skinIndex)) {
    category = m_skinTable->m_dataArray[static_cast<size_t>(skinIndex)].m_category;
  }
  if (!category) {
    return;
  }
  if (*category == GameConstants::skinCategoryCharacter) {
    m_saveData.m_equippedCharacterSkin = skinIndex;
  } else {
    m_saveData.m_equippedArrowSkin = skinIndex;
  }
}

std::int64_t SaveDataManager::GetCoins() const {
  return m_saveData.m_coins;
}

void SaveDataManager::AddCoins(std::int64_t value) {
  AddCoins(value, 0.0f);
}

void SaveDataManager::AddCoins(std::int64_t value, float delay) {
  // No bound check, as the balance's callers expect; wrapping keeps the arithmetic defined.
  m_saveData.m_coins = static_cast<std::int64_t>(static_cast<std::uint64_t>(m_saveData.m_coins) +
                                                 static_cast<std::uint64_t>(value));
  // Reported after the sum, so the display gets the new balance: with 100 coins and a value of -30
  // it receives 70 and -30.
  if (m_currencyDisplay != nullptr) {
    m_currencyDisplay->AddCurrencyEvent(m_saveData.m_coins, value, delay);
  }
}

int SaveDataManager::GetNumLevelsCompleted() const {
  return m_saveData.m_numCompletedLevels;
}

// A result of 0 can mean no watches or no entry; callers cannot tell the two apart.
int SaveDataManager::GetRVWatchCount(int skinIndex) const {
  const auto& counts = m_saveData.m_skinRVWatchCounts;
  if (!counts || skinIndex < 0 || static_cast<size_t>(skinIndex) >= counts->Count()) {
    return 0;
  }
  return (*counts)[static_cast<size_t>(skinIndex)];
}

void SaveDataManager::SetRVWatchCount(int skinIndex, int rvWatchCount) {
  auto& counts = m_saveData.m_skinRVWatchCounts;
  if (!counts || skinIndex < 0 || static_cast<size_t>(skinIndex) >= counts->Count()) {
    return;
  }
  counts->Set(static_cast<size_t>(skinIndex), rvWatchCount);
}

// `index` is set even when null is returned. The dynamic_cast also gives null when the equipped
// index leads to a prefab whose root is not a character skin.
CharacterSkinObject* SaveDataManager::GetEquippedCharacterSkinPrefab(int& index) const {
  index = GetEquippedSkin(GameConstants::skinCategoryCharacter);
  const helperkit::SkinSystem* system = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance);
  return system != nullptr ? dynamic_cast<CharacterSkinObject*>(system->GetSkinPrefab(index)) : nullptr;
}

ArrowSkinObject* SaveDataManager::GetEquippedArrowSkinPrefab(int& index) const {
  index = GetEquippedSkin(GameConstants::skinCategoryArrow);
  const helperkit::SkinSystem* system = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance);
  return system != nullptr ? dynamic_cast<ArrowSkinObject*>(system->GetSkinPrefab(index)) : nullptr;
}

// Checks the range itself instead of using LevelEntry, which gives only const access.
void SaveDataManager::UnlockBonusLevel(int levelIndex) {
  auto& levels = m_saveData.m_levels;
  if (levels && levelIndex >= 0 && static_cast<size_t>(levelIndex) < levels->Count()) {
    (*levels)[static_cast<size_t>(levelIndex)].bonusLevelUnlocked = true;
  }
}

bool SaveDataManager::HasUnlockedBonusLevel(int levelIndex) const {
  const LevelSaveData* level = LevelEntry(levelIndex);
  return level != nullptr && level->bonusLevelUnlocked;
}

int SaveDataManager::LevelHighscore(int levelIndex) const {
  const LevelSaveData* level = LevelEntry(levelIndex);
  return level != nullptr ? level->highscore : 0;
}

// The pointer leads into the live list, so it must not be kept across anything that resizes or
// replaces that list, such as Load or ResetSaveData.
const LevelSaveData* SaveDataManager::LevelEntry(int levelIndex) const {
  const auto& levels = m_saveData.m_levels;
  if (!levels || levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels->Count()) {
    return nullptr;
  }
  return &(*levels)[static_cast<size_t>(levelIndex)];
}

const std::vector<Reward>& SaveDataManager::DailyRewards() const {
  return m_gameData ? m_gameData->m_dailyRewards : SaveDataManagerNoRewards();
}

// Gives 0 when the clock yields no valid date, the same value that stands for never in the stamps.
std::int64_t SaveDataManager::NowStamp() {
  const std::optional<engine::DateTime> now =
      engine::DateTime::FromTicks(engine::Time::UtcNowTicks(), engine::DateTimeKind::Utc);
  return now ? now->ToBinary() : 0;
}

engine::TimeSpan SaveDataManager::TimeSince(std::int64_t stamp) {
  // A stamp that is no valid date (repaired at load, so only set in code) reads as year 1, like 0.
  const engine::DateTime then = engine::DateTime::FromBinary(stamp).value_or(engine::DateTime());
  // If the clock gives no valid date, `then` stands in for now and the span is zero, so no day
  // appears to have passed.
  const engine::DateTime now =
      engine::DateTime::FromTicks(engine::Time::UtcNowTicks(), engine::DateTimeKind::Utc).value_or(then);
  return now - then;
}

engine::TimeSpan SaveDataManager::GetTimeSinceLastDailyRewardUnlocked() const {
  return TimeSince(m_saveData.m_timeLastDailyRewardUnlocked);
}

void SaveDataManager::SetDailyRewardUnlockedTimeNow() {
  m_saveData.m_timeLastDailyRewardUnlocked = NowStamp();
}

engine::TimeSpan SaveDataManager::GetTimeSinceLastDailyRewardRV() const {
  return TimeSince(m_saveData.m_timeLastDailyRewardRV);
}

void SaveDataManager::SetTimeSinceLastDailyRewardRVNow() {
  m_saveData.m_timeLastDailyRewardRV = NowStamp();
}

// An empty calendar counts as fully claimed, since 0 >= 0; that switches off unlocking and
// claiming when there is no tuning record.
bool SaveDataManager::HasClaimedAllDailyRewards() const {
  return m_saveData.m_dailyRewardStartIndex >= static_cast<int>(DailyRewards().size());
}

// The first launch is tested here because Update does not look at it and may already have raised
// the count.
bool SaveDataManager::IsAbleToGetDailyReward() const {
  return !LaunchState::IsFirstLaunch() && !HasClaimedAllDailyRewards() && m_saveData.m_dailyRewardCount > 0;
}

// Independent of the unlocked count: only the calendar's end and this reward's own stamp matter.
// The test for 0 allows the first one whatever the clock says.
bool SaveDataManager::IsAbleToGetDailyRewardRV() const {
  if (HasClaimedAllDailyRewards()) {
    return false;
  }
  return m_saveData.m_timeLastDailyRewardRV == 0 || SaveDataManagerIsDay(GetTimeSinceLastDailyRewardRV());
}

// Unlocks at most one reward per elapsed day, and only one after a longer absence, because the
// stamp moves to now rather than forward by a day. On the next frame the span is close to zero, so
// the branch is skipped.
void SaveDataManager::Update() {
  SaveData& d = m_saveData;
  if (!HasClaimedAllDailyRewards() &&
      (SaveDataManagerIsDay(GetTimeSinceLastDailyRewardUnlocked()) || d.m_timeLastDailyRewardUnlocked == 0)) {
    const int end = d.m_dailyRewardStartIndex + d.m_dailyRewardCount;
    // A week is full when the unlocked range ends on a multiple of the limit. If the limit were 5,
    // start 3 and count 2 end at 5 and nothing more opens. Once both are claimed, start 5 and
    // count 0 also end at 5, and the count test lets the next week begin.
    const bool weekFull = d.m_dailyRewardCount != 0 && end % GameConstants::m_MaxDailyRewardsToUnlock == 0;
    // The unlocked range ends at the calendar's end, whatever the length of its last week.
    if (!weekFull && end < static_cast<int>(DailyRewards().size())) {
      ++d.m_dailyRewardCount;
    }
    // Stamped even when nothing was unlocked, so a full week is looked at again only after another
    // day.
    SetDailyRewardUnlockedTimeNow();
  }
  m_hasCheckedDailyReward = true;
}

// With start 2 and count 3 this pays entry 2 and leaves start 3 and count 2. The sum stays 5, so
// claiming does not shift the end of the range that Update works from.
void SaveDataManager::ClaimNextDailyReward() {
  SaveData& d = m_saveData;
  const int length = static_cast<int>(DailyRewards().size());
  if (d.m_dailyRewardCount <= 0 || d.m_dailyRewardStartIndex >= length) {
    return;
  }
  if (helperkit::BaseAudioManager2D* audio =
          helperkit::FoundOnce(m_audio, &helperkit::BaseAudioManager2D::InstanceBase)) {
    audio->PlaySound(kClaimRewardSound);
  }
  // The index is taken before the start moves, and the calendar moves before the payout: a skin
  // reward saves through the skin system, and that save must already hold the claim.
  const int index = d.m_dailyRewardStartIndex;
  --d.m_dailyRewardCount;
  d.m_dailyRewardStartIndex = std::min(d.m_dailyRewardStartIndex + 1, length);
  GiveReward(DailyRewards()[static_cast<size_t>(index)], kDailyRewardSource, 0.0f);
}

bool SaveDataManager::CanGiveReward(const Reward& reward) const {
  switch (reward.type) {
    case RewardType::None:
      return false;
    case RewardType::Skin:
      if (const helperkit::SkinSystem* system =
              helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance)) {
        return !system->HasUnlockedSkin(reward.skinIndex);
      }
      // Without a skin system the record's own list decides whether the skin is still locked.
      return !GetUnlockSkinIndices().Contains(reward.skinIndex);
    default:
      return true;
  }
}

// Each listed type returns from the switch, so only a value outside the enumerators reaches the
// error at the end; CanGiveReward lets such values pass for that purpose.
void SaveDataManager::GiveReward(const Reward& reward, std::string_view unlockSource, float coinDelay) {
  if (!CanGiveReward(reward)) {
    return;
  }
  switch (reward.type) {
    case RewardType::Coins:
      AddCoins(reward.currencyAmount, coinDelay);
      return;
    case RewardType::Skin:
      if (helperkit::SkinSystem* system = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance)) {
        system->UnlockSkin(reward.skinIndex, unlockSource);
        system->EquipSkin(reward.skinIndex);
      } else {
        engine::Log::Error("no skin system to pay a skin reward");
      }
      return;
    case RewardType::None:
      return;
  }
  engine::Log::Error("invalid reward type: " + engine::EnumName(reward.type));
}

}  // namespace game
