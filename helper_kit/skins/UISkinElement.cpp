/*
 * Runs one skin tile of the shop. Create copies the skin's record and fills in what stays fixed,
 * the owner then sets the lock, equipped, level and advertisement badges, and Update refreshes
 * what can change by itself: the watch count, the affordability look and the selection scale.
 * Equipped, level and advertisement states have no field here; they are read back from the badge
 * objects. Create has to come before the first Update, and SetShowLevelRequired before
 * SetRVactive.
 */
#include "helper_kit/skins/UISkinElement.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/HelperFunctionsFormat.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/skins/SkinSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UISkinElement) {
  type.Field("m_skinIconImages", &UISkinElement::m_skinIconImages);
  type.Field("m_equippedObjs", &UISkinElement::m_equippedObjs);
  type.Field("m_lockObjs", &UISkinElement::m_lockObjs);
  type.Field("m_unlockedObjs", &UISkinElement::m_unlockedObjs);
  type.Field("m_buyObjs", &UISkinElement::m_buyObjs);
  type.Field("m_adObjs", &UISkinElement::m_adObjs);
  type.Field("m_levelRequiredObjs", &UISkinElement::m_levelRequiredObjs);
  type.Field("m_objToScale", &UISkinElement::m_objToScale);
  type.Field("m_maxScale", &UISkinElement::m_maxScale);
  type.Field("m_minScale", &UISkinElement::m_minScale);
  type.Field("m_scaleSmoothTime", &UISkinElement::m_scaleSmoothTime);
  type.Field("m_button", &UISkinElement::m_button);
  type.Field("m_textCostCoins", &UISkinElement::m_textCostCoins);
  type.Field("m_textSkinName", &UISkinElement::m_textSkinName);
  type.Field("m_textLevelRequired", &UISkinElement::m_textLevelRequired);
  type.Field("m_textRVWatchCount", &UISkinElement::m_textRVWatchCount);
  type.Field("m_buyCanvasGroup", &UISkinElement::m_buyCanvasGroup);
  type.Field("m_cantBuyAlphaValue", &UISkinElement::m_cantBuyAlphaValue);
  type.Field("m_disableIfMaxRVIsOne", &UISkinElement::m_disableIfMaxRVIsOne);
  type.Field("m_textCostCoinsCannotBuyColor", &UISkinElement::m_textCostCoinsCannotBuyColor);
}

// The record is copied, so the tile does not depend on the caller's skinData staying alive. Tiles
// start locked and unselected until the owner says otherwise.
void UISkinElement::Create(int index, const SkinData& skinData, Callback callback) {
  m_skinIndex = index;
  m_skinData = skinData;
  m_callback = std::move(callback);
  for (const auto& image : m_skinIconImages) {
    if (engine::Image* i = image.Get()) {
      i->SetSprite(m_skinData.m_icon);
    }
  }
  SetAllActive(m_lockObjs, true);
  m_selected = false;
  if (engine::Transform* scaled = m_objToScale.Get()) {
    // Read before Update begins scaling the object, since this is the base that both scale factors
    // multiply.
    m_defaultScale = scaled->GetLocalScale();
  }
  if (engine::Button* button = m_button.Get()) {
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
  if (engine::Text* cost = m_textCostCoins.Get()) {
    cost->SetText(HelperFunctionsFormat::FormatLongNumber(m_skinData.m_costCoins));
    cost->GetGameObject().SetActive(m_skinData.m_costCoins > 0);
    // Kept because Update overwrites the text's colour and needs this one to restore it.
    m_textCostCoinsDefaultColor = cost->GetColor();
  }
  if (engine::Text* level = m_textLevelRequired.Get()) {
    const SkinSystem* system = SkinSystem::Instance();
    const int offset = system != nullptr ? system->GetRequiredLevelOffset() : 0;
    // The offset changes only the number shown: a requirement of 4 with an offset of 1 reads "LVL
    // 5". Visibility tests the raw requirement, so a skin requiring 0 shows no level even with an
    // offset.
    level->SetText("LVL " + std::to_string(m_skinData.m_requiredCompletedLevelCount + offset));
    level->GetGameObject().SetActive(m_skinData.m_requiredCompletedLevelCount > 0);
  }
  if (engine::Text* name = m_textSkinName.Get()) {
    name->SetText(m_skinData.m_name);
  }
  // Both badges start from the record's flags alone; SetUnlocked and SetRVactive adjust them
  // afterwards.
  SetAllActive(m_buyObjs, m_skinData.HasFlag(SkinFlags::BuyWithCoins));
  SetAllActive(m_adObjs, m_skinData.HasFlag(SkinFlags::WatchRV));
  m_targetScaleFactor = m_minScale;
  m_scaleVelocity = engine::Vector3();
}

void UISkinElement::OnClicked() {
  // A tile created with an empty callback ignores clicks.
  if (m_callback) {
    m_callback(*this);
  }
}

// Unlocking also hides the buy objects. Passing false does not show them again; only Create does.
void UISkinElement::SetUnlocked(bool unlocked) {
  m_unlocked = unlocked;
  SetAllActive(m_lockObjs, !unlocked);
  SetAllActive(m_unlockedObjs, unlocked);
  if (unlocked) {
    SetAllActive(m_buyObjs, false);
  }
}

bool UISkinElement::GetEquipped() const {
  return FirstActive(m_equippedObjs);
}

void UISkinElement::SetEquipped(bool equipped) {
  SetAllActive(m_equippedObjs, equipped);
}

bool UISkinElement::GetShowLevelRequired() const {
  return FirstActive(m_levelRequiredObjs);
}

void UISkinElement::SetShowLevelRequired(bool show) {
  SetAllActive(m_levelRequiredObjs, show);
}

bool UISkinElement::GetRVactive() const {
  return FirstActive(m_adObjs);
}

// The level badge wins over the advertisement badge. It is consulted only during this call, so
// after changing the level badge this has to be called again.
void UISkinElement::SetRVactive(bool active) {
  SetAllActive(m_adObjs, active && !GetShowLevelRequired());
}

void UISkinElement::Update() {
  KitAssert::Check(m_skinIndex >= 0, "a skin tile is created before its first frame");
  const SkinSystem* system = SkinSystem::Instance();
  if (engine::Text* count = m_textRVWatchCount.Get()) {
    // Read every frame, so a newly counted advertisement shows without the owner refreshing the
    // tile. Without a system or save data it counts as 0.
    const ISkinSaveData* save = system != nullptr ? system->GetSaveData() : nullptr;
    const int watched = save != nullptr ? save->GetRVWatchCount(m_skinIndex) : 0;
    const int needed = m_skinData.GetRVWatchCount();
    count->SetText(std::to_string(watched) + "/" + std::to_string(needed));
    // A skin that needs 2 and has 1 reads "1/2"; one that needs none hides the counter.
    count->GetGameObject().SetActive(needed > 0);
    if (needed == 1 && m_disableIfMaxRVIsOne.Get() != nullptr) {
      m_disableIfMaxRVIsOne->SetActive(false);
    }
  }
  m_targetScaleFactor = m_selected ? m_maxScale : m_minScale;
  if (engine::Transform* scaled = m_objToScale.Get()) {
    // With a default scale of 2 and a m_maxScale of 1.2, a selected tile heads for 2.4 on that
    // axis.
    const engine::Vector3 target = m_defaultScale * m_targetScaleFactor;
    // m_scaleVelocity carries the motion from one frame to the next, so a selection change midway
    // turns smoothly instead of jumping.
    scaled->SetLocalScale(engine::Vector3::SmoothDamp(scaled->GetLocalScale(), target, m_scaleVelocity,
                                                      m_scaleSmoothTime, engine::Mathf::Infinity,
                                                      engine::Time::DeltaTime()));
  }
  // Also false for a skin already owned or not sold for coins, so those tiles get the cannot-buy
  // colour and alpha too.
  const bool canBuy = system != nullptr && system->CanBuySkinWithCoins(m_skinIndex);
  if (engine::Text* cost = m_textCostCoins.Get()) {
    cost->SetColor(canBuy ? m_textCostCoinsDefaultColor : m_textCostCoinsCannotBuyColor);
  }
  if (engine::CanvasGroup* group = m_buyCanvasGroup.Get()) {
    group->SetAlpha(canBuy ? 1.0f : m_cantBuyAlphaValue);
  }
}

void UISkinElement::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (engine::GameObject* o = object.Get()) {
      o->SetActive(active);
    }
  }
}

// The first object stands for the whole list, because SetAllActive gives every object in it the
// same state.
bool UISkinElement::FirstActive(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  // A tile authored without this badge reads it as off instead of reading past the array.
  if (objects.empty() || objects.front().Get() == nullptr) {
    return false;
  }
  // Reads the object's own flag, so a badge that is on still reads as on while a parent is hidden.
  return objects.front()->IsActiveSelf();
}

}  // namespace helperkit
