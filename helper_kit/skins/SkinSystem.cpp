/*
 * Decides which skins of the table the player owns, wears or can obtain, and builds the instances
 * that show them. Ownership, coins and counts live in the ISkinSaveData passed to Create; while
 * that is null nothing counts as owned and no change is made. Each way of gaining a skin here ends
 * in UnlockSkin, which saves and queues an event, so BuySkin and AddRVWatchCount alter the record
 * first and let that one save cover both changes. An index is a position in the table, and the
 * list queries built on Collect return indices in ascending order.
 */
#include "helper_kit/skins/SkinSystem.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/events/SkinEquippedEvent.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "helper_kit/skins/SkinFlags.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinPreviewCamera.h"
#include "helper_kit/skins/SkinPreviewObject.h"
#include "helper_kit/skins/SkinUnlockSources.h"

namespace helperkit {

namespace {

// Static, so that GetUnlockedSkinIndices can return a reference that stays valid when there is no
// save data.
const GrowableList<std::int32_t>& SkinSystemNoSkins() {
  static const GrowableList<std::int32_t> empty;
  return empty;
}

// What GetSkinData returns for an index outside the table; static because callers receive a
// reference.
const SkinData& SkinSystemBlankSkin() {
  static const SkinData blank;
  return blank;
}

}  // namespace

engine::Ref<SkinSystem> SkinSystem::s_instance;

PF_DEFINE_COMPONENT(SkinSystem) {
  type.Field("m_skinTable", &SkinSystem::m_skinTable);
  type.Field("m_skinPreviewObject", &SkinSystem::m_skinPreviewObject);
  type.Field("m_skinPreviewCamera", &SkinSystem::m_skinPreviewCamera);
  type.Field("m_requiredLevelOffset", &SkinSystem::m_requiredLevelOffset);
  type.Field("m_unlockRandomCostsPerCategory", &SkinSystem::m_unlockRandomCostsPerCategory);
}

// The latest system to call this becomes the instance. Both pointers are stored as given and not
// deleted here, so the caller keeps the objects alive while the system is in use.
void SkinSystem::Create(ISkinSaveData* saveData, ISettings* settings) {
  s_instance = this;
  m_saveData = saveData;
  m_settings = settings;
}

void SkinSystem::OnDestroy() {
  // Another system may have taken the slot through Create since; an unconditional reset would take
  // it away from that one.
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
}

void SkinSystem::SetPreview(SkinPreviewObject* previewObject, SkinPreviewCamera* previewCamera) {
  m_skinPreviewObject = previewObject;
  m_skinPreviewCamera = previewCamera;
}

bool SkinSystem::InTable(int skinIndex) const {
  return m_skinTable && m_skinTable->Contains(skinIndex);
}

int SkinSystem::GetSkinCount() const {
  return m_skinTable ? m_skinTable->Count() : 0;
}

bool SkinSystem::HasUnlockedSkin(int skinIndex) const {
  return GetUnlockedSkinIndices().Contains(skinIndex);
}

void SkinSystem::UnlockSkin(int skinIndex, std::string_view unlockSource) {
  // The ownership test keeps duplicates out of the saved list, since AddUnlockedSkinIndex does not
  // look for them, and keeps a repeated unlock from queuing another event.
  if (m_saveData == nullptr || !InTable(skinIndex) || HasUnlockedSkin(skinIndex)) {
    return;
  }
  m_saveData->AddUnlockedSkinIndex(skinIndex);
  m_saveData->Save();
  EventManager::QueueEvent(std::make_unique<SkinUnlockedEvent>(skinIndex, std::string(unlockSource)));
}

bool SkinSystem::EquipSkin(int skinIndex) {
  if (m_saveData == nullptr || !InTable(skinIndex) || !HasUnlockedSkin(skinIndex)) {
    return false;
  }
  // Equipping the skin already worn skips the disk write, but the event is still queued and the
  // result is still true.
  if (m_saveData->GetEquippedSkin(GetSkinData(skinIndex).m_category) != skinIndex) {
    m_saveData->SetEquippedSkin(skinIndex);
    m_saveData->Save();
  }
  EventManager::QueueEvent(std::make_unique<SkinEquippedEvent>(skinIndex));
  return true;
}

bool SkinSystem::CanBuySkinWithCoins(int skinIndex) const {
  KitAssert::Check(InTable(skinIndex), "callers pass indices of the table");
  if (m_saveData == nullptr || !InTable(skinIndex)) {
    return false;
  }
  const SkinData& skin = GetSkinData(skinIndex);
  // A balance equal to the price is enough: 500 coins buy a skin costing 500 and leave 0.
  return !HasUnlockedSkin(skinIndex) && skin.HasFlag(SkinFlags::BuyWithCoins) &&
         m_saveData->GetCoins() >= skin.m_costCoins;
}

bool SkinSystem::BuySkin(int skinIndex, std::string_view unlockSource) {
  // InTable comes first so that an index outside the table is a plain refusal here and does not
  // trip the check inside CanBuySkinWithCoins.
  if (!InTable(skinIndex) || !CanBuySkinWithCoins(skinIndex)) {
    return false;
  }
  // The test above has established that the skin is in the table and not owned, so UnlockSkin
  // cannot return early and leave the deduction unsaved.
  m_saveData->AddCoins(-GetSkinData(skinIndex).m_costCoins);
  // The unlock saves, and the spent coins with it.
  UnlockSkin(skinIndex, unlockSource);
  return true;
}

void SkinSystem::AddRVWatchCount(int skinIndex, std::string_view unlockSource) {
  KitAssert::Check(InTable(skinIndex), "callers pass indices of the table");
  if (m_saveData == nullptr || !InTable(skinIndex)) {
    return;
  }
  const int count = m_saveData->GetRVWatchCount(skinIndex) + 1;
  m_saveData->SetRVWatchCount(skinIndex, count);
  // With 3 advertisements needed, the first two calls reach counts 1 and 2 and only save; the
  // third reaches 3 and unlocks.
  if (count >= GetSkinData(skinIndex).GetRVWatchCount() && !HasUnlockedSkin(skinIndex)) {
    UnlockSkin(skinIndex, unlockSource);  // saves the count with the unlock
  } else {
    // A watched advertisement is kept even if the game is killed before the next save.
    m_saveData->Save();
  }
  // Tested separately from the unlock, so that a skin already owned is equipped too. It has to
  // come after UnlockSkin, because EquipSkin refuses a skin that is not owned.
  if (count >= GetSkinData(skinIndex).GetRVWatchCount()) {
    EquipSkin(skinIndex);
  }
}

const SkinData& SkinSystem::GetSkinData(int skinIndex) const {
  KitAssert::Check(InTable(skinIndex), "callers pass indices of the table");
  if (!InTable(skinIndex)) {
    return SkinSystemBlankSkin();
  }
  return m_skinTable->m_dataArray[static_cast<size_t>(skinIndex)];
}

SkinObjectBase* SkinSystem::GetSkinPrefab(int skinIndex) const {
  // The table test keeps an unknown index from reaching the check in GetSkinData; it simply has no
  // prefab.
  return InTable(skinIndex) ? GetSkinData(skinIndex).GetSkinObject() : nullptr;
}

SkinObjectBase* SkinSystem::InstantiateSkin(int skinIndex, engine::Transform* parent, int materialIndex,
                                            bool isInUI) const {
  SkinObjectBase* prefab = GetSkinPrefab(skinIndex);
  if (prefab == nullptr) {
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(prefab->GetGameObject(), parent);
  // The component is looked up on the copy, because `prefab` belongs to the shared prototype,
  // which Create must not alter. The copied object carries a SkinObjectBase just as the prefab's
  // does, so the result is used without a null test.
  auto* skin = made->GetComponent<SkinObjectBase>();
  skin->Create(materialIndex, isInUI);
  return skin;
}

SkinObjectBase* SkinSystem::ReplaceSkin(engine::Ref<SkinObjectBase>& shown, int skinIndex,
                                        engine::Transform* parent, int materialIndex, bool isInUI) const {
  // The old instance goes even when the new index has no template; `shown`, the caller's own
  // reference, then becomes null.
  if (SkinObjectBase* old = shown.Get()) {
    engine::Destroy(&old->GetGameObject());
  }
  SkinObjectBase* skin = InstantiateSkin(skinIndex, parent, materialIndex, isInUI);
  shown = skin;
  return skin;
}

bool SkinSystem::CanBuyAnySkin() const {
  for (int i = 0; i < GetSkinCount(); ++i) {
    if (CanBuySkinWithCoins(i)) {
      return true;
    }
  }
  return false;
}

// `keep` receives each index with its table entry. Without a table the count is 0, so the loop
// body, which dereferences the table, is not entered.
template <typename Keep>
std::vector<int> SkinSystem::Collect(Keep keep) const {
  std::vector<int> out;
  for (int i = 0; i < GetSkinCount(); ++i) {
    if (keep(i, m_skinTable->m_dataArray[static_cast<size_t>(i)])) {
      out.push_back(i);
    }
  }
  return out;
}

std::vector<int> SkinSystem::GetLockedSkinIndices() const {
  return Collect([this](int i, const SkinData&) { return !HasUnlockedSkin(i); });
}

std::vector<int> SkinSystem::GetLockedSkinIndices(int category) const {
  return Collect([&](int i, const SkinData& s) { return s.m_category == category && !HasUnlockedSkin(i); });
}

std::vector<int> SkinSystem::GetLockedSkinIndices(int category, int subCategory) const {
  return Collect([&](int i, const SkinData& s) {
    return s.m_category == category && s.m_subCategory == subCategory && !HasUnlockedSkin(i);
  });
}

// Hands out the save's live list, in unlock order, whereas the overloads taking a category return
// separate vectors in table order. Avoid unlocking skins while iterating over it.
const GrowableList<std::int32_t>& SkinSystem::GetUnlockedSkinIndices() const {
  return m_saveData != nullptr ? m_saveData->GetUnlockSkinIndices() : SkinSystemNoSkins();
}

std::vector<int> SkinSystem::GetUnlockedSkinIndices(int category) const {
  return Collect([&](int i, const SkinData& s) { return s.m_category == category && HasUnlockedSkin(i); });
}

std::vector<int> SkinSystem::GetUnlockedSkinIndices(int category, int subCategory) const {
  return Collect([&](int i, const SkinData& s) {
    return s.m_category == category && s.m_subCategory == subCategory && HasUnlockedSkin(i);
  });
}

std::vector<int> SkinSystem::GetTotalSkinIndices() const {
  return Collect([](int, const SkinData&) { return true; });
}

std::vector<int> SkinSystem::GetTotalSkinIndices(int category) const {
  return Collect([&](int, const SkinData& s) { return s.m_category == category; });
}

std::vector<int> SkinSystem::GetTotalSkinIndices(int category, int subCategory) const {
  return Collect(
      [&](int, const SkinData& s) { return s.m_category == category && s.m_subCategory == subCategory; });
}

std::vector<int> SkinSystem::GetSkinsForRandomUnlock(int category, int subCategory) const {
  const int completed = m_saveData != nullptr ? m_saveData->GetNumLevelsCompleted() : 0;
  // HasFlag is true for a single shared bit, so one test covers all four routes. The union is 4 +
  // 8 + 16 + 32 = 60: a skin with only BuyWithCoins (1) shares no bit and stays a candidate, while
  // BuyWithCoins with WatchRV (5) shares 4 and is dropped.
  const SkinFlags ownRoutes =
      SkinFlags::WatchRV | SkinFlags::SpecialPopup1 | SkinFlags::SpecialPopup2 | SkinFlags::SpecialPopup3;
  std::vector<int> candidates = GetLockedSkinIndices(category, subCategory);
  std::erase_if(candidates, [&](int i) {
    const SkinData& skin = GetSkinData(i);
    // A requirement of 10 drops the skin at 9 completed levels and lets it in at 10.
    return skin.HasFlag(ownRoutes) || skin.m_requiredCompletedLevelCount > completed;
  });
  return candidates;
}

bool SkinSystem::HasSkinsToUnlockRandom(int category, int subCategory) const {
  return !GetSkinsForRandomUnlock(category, subCategory).empty();
}

int SkinSystem::GetCurrentUnlockRandomCost(int categoryIndex, int subcategoryIndex) const {
  const bool hasCategory =
      categoryIndex >= 0 && static_cast<size_t>(categoryIndex) < m_unlockRandomCostsPerCategory.size();
  KitAssert::Check(hasCategory, "every category has random-unlock prices");
  if (!hasCategory) {
    return 0;
  }
  const SkinUnlockRandomCosts& costs = m_unlockRandomCostsPerCategory[static_cast<size_t>(categoryIndex)];
  // The number of skins owned on the page is the position in the price list, so any unlock there,
  // bought ones included, moves the price on. With prices 100, 200, 300 and one skin owned the
  // price is 200; with a surcharge of 50 for the page it becomes 250.
  const size_t owned = GetUnlockedSkinIndices(categoryIndex, subcategoryIndex).size();
  KitAssert::Check(
      costs.m_unlockRandomCosts.size() >= GetTotalSkinIndices(categoryIndex, subcategoryIndex).size(),
      "a price for every skin of the page");
  int price = 0;
  // An empty list must skip the clamp: size() - 1 is unsigned and would wrap to a huge value.
  if (!costs.m_unlockRandomCosts.empty()) {
    // Once every skin of the page is owned the table may have no entry left: the last price holds.
    price = costs.m_unlockRandomCosts[std::min(owned, costs.m_unlockRandomCosts.size() - 1)];
  }
  const auto& surcharges = costs.m_unlockRandomCostToAddBySubCategory;
  if (subcategoryIndex >= 0 && static_cast<size_t>(subcategoryIndex) < surcharges.size()) {
    price += surcharges[static_cast<size_t>(subcategoryIndex)];
  }
  return price;
}

bool SkinSystem::IsAbleToUnlockRandom(int categoryIndex, int subcategoryIndex) const {
  // The first operand also spares a page with nothing left to unlock the price lookup, and the
  // null test has to stand before GetCoins.
  return HasSkinsToUnlockRandom(categoryIndex, subcategoryIndex) && m_saveData != nullptr &&
         m_saveData->GetCoins() >= GetCurrentUnlockRandomCost(categoryIndex, subcategoryIndex);
}

int SkinSystem::GetNextSkinToUnlockViaProgress(float& progress, float& prevProgress, int levelStep) const {
  progress = 0.0f;
  prevProgress = 0.0f;
  KitAssert::Check(levelStep > 0, "the level step is positive");
  const int step = std::max(levelStep, 1);
  const int completed = m_saveData != nullptr ? m_saveData->GetNumLevelsCompleted() : 0;
  int best = -1;
  int bestRequirement = 0;
  for (int i = 0; i < GetSkinCount(); ++i) {
    const int requirement = GetSkinData(i).m_requiredCompletedLevelCount;
    // A requirement equal to the completed count stays in the running, so a skin whose level was
    // just reached is still reported. At 10 completed levels, 5 is skipped and 10 is kept.
    if (requirement < 1 || requirement < completed || HasUnlockedSkin(i)) {
      continue;
    }
    // The strict comparison lets the lower index win when two skins have the same requirement.
    if (best < 0 || requirement < bestRequirement) {
      best = i;
      bestRequirement = requirement;
    }
  }
  if (best < 0) {
    return -1;
  }
  // Progress runs within the current step and does not depend on the chosen skin's requirement.
  // With a step of 5, 3 completed levels give 0.6 after 0.4. At 5 the remainder is 0, so the
  // special case gives 1.0 after 0.8 instead of an empty bar; at 6 it starts again with 0.2 after
  // 0.
  progress = completed >= 1 && completed % step == 0
                 ? 1.0f
                 : static_cast<float>(completed % step) / static_cast<float>(step);
  prevProgress = static_cast<float>(std::max(completed - 1, 0) % step) / static_cast<float>(step);
  return best;
}

int SkinSystem::GrantPremiumSkin() {
  for (int i = 0; i < GetSkinCount(); ++i) {
    if (GetSkinData(i).HasFlag(SkinFlags::SpecialPopup2)) {
      // UnlockSkin ignores a skin already owned, so repeated calls are harmless; the index is
      // returned whether or not this call unlocked it. Only the first premium skin in the table is
      // considered.
      UnlockSkin(i, SkinUnlockSources::kPremiumGrant);
      return i;
    }
  }
  return -1;
}

void SkinSystem::SetSkinPreviewToCustom(int skinIndex) {
  SkinPreviewObject* preview = m_skinPreviewObject.Get();
  SkinPreviewCamera* camera = m_skinPreviewCamera.Get();
  // Both must exist before either is switched, so that the object and the camera cannot end up in
  // different modes.
  if (preview == nullptr || camera == nullptr) {
    return;
  }
  preview->SetUseSelectedSkin(false);
  camera->SetEnableOnlyIfSkinUnlockUIIsActive(false);
  preview->ChangeSkin(skinIndex);
}

void SkinSystem::SetSkinPreviewToSelectedInUnlockUI() {
  SkinPreviewObject* preview = m_skinPreviewObject.Get();
  SkinPreviewCamera* camera = m_skinPreviewCamera.Get();
  if (preview == nullptr || camera == nullptr) {
    return;
  }
  // No skin is changed here: the custom one stays until the preview's next Update polls the shop
  // again.
  preview->SetUseSelectedSkin(true);
  camera->SetEnableOnlyIfSkinUnlockUIIsActive(true);
}

SkinPreviewObject* SkinSystem::GetSkinPreviewObject() const {
  return m_skinPreviewObject.Get();
}

SkinPreviewCamera* SkinSystem::GetSkinPreviewCamera() const {
  return m_skinPreviewCamera.Get();
}

int SkinSystem::GetEquippedSkin(int category) const {
  // The -1 equals SkinPreviewObject's initial index, so a preview that has shown nothing yet
  // treats it as no change.
  return m_saveData != nullptr ? m_saveData->GetEquippedSkin(category) : -1;
}

}  // namespace helperkit
