/*
 * Runs a cheat panel whose buttons change the save data held in memory. Awake registers the panel
 * for Find and binds the buttons to the methods, which reach the save data through GameManager and
 * do nothing when it is absent.
 */
#include "game/ui/UICheats.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace game {

PF_DEFINE_COMPONENT(UICheats) {
  type.Field("m_buttonOpen", &UICheats::m_buttonOpen);
  type.Field("m_buttonClose", &UICheats::m_buttonClose);
  type.Field("m_buttonUnlockAllLevels", &UICheats::m_buttonUnlockAllLevels);
  type.Field("m_buttonGetMoney", &UICheats::m_buttonGetMoney);
  type.Field("m_windowParent", &UICheats::m_windowParent);
  type.Field("m_moneyAmount", &UICheats::m_moneyAmount);
}

namespace {
engine::Ref<UICheats> g_cheats;
}  // namespace

UICheats* UICheats::Find() {
  return g_cheats.Get();
}

void UICheats::Awake() {
  // The first panel to wake keeps the slot; a later one still gets working buttons but is not what
  // Find returns.
  if (g_cheats.Get() == nullptr) {
    g_cheats = this;
  }
  // Takes the handler as a member pointer so that one lambda serves the four buttons; a button
  // that is not set is skipped.
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (UICheats::*handler)()) {
    if (engine::Button* button = ref.Get()) {
      button->OnClick().Add(this, [this, handler] { (this->*handler)(); });
    }
  };
  bind(m_buttonOpen, &UICheats::Open);
  bind(m_buttonClose, &UICheats::Close);
  bind(m_buttonUnlockAllLevels, &UICheats::UnlockAllLevels);
  bind(m_buttonGetMoney, &UICheats::GetMoney);
}

void UICheats::OnDestroy() {
  // A panel that never held the slot must not clear it for the one that does.
  if (g_cheats.Get() == this) {
    g_cheats = nullptr;
  }
}

void UICheats::Open() {
  if (engine::GameObject* panel = m_windowParent.Get()) {
    panel->SetActive(true);
  }
}

void UICheats::Close() {
  if (engine::GameObject* panel = m_windowParent.Get()) {
    panel->SetActive(false);
  }
}

bool UICheats::IsOpen() const {
  const engine::GameObject* panel = m_windowParent.Get();
  return panel != nullptr && panel->IsActiveSelf();
}

void UICheats::UnlockAllLevels() {
  SaveDataManager* save = GameManager::GetSaveDataManager();
  const helperkit::ScenePrefabManager* levels = GameManager::GetScenePrefabManager();
  // Checked before the first change, so the completed count is not raised without the bonus
  // unlocks.
  if (save == nullptr || levels == nullptr) {
    return;
  }
  // This is a count, not a last index: with 30 scenes it becomes 30.
  save->Data().m_numCompletedLevels = levels->SceneCount();
  for (int i = 0; i < levels->SceneCount(); ++i) {
    const engine::Template* level = levels->GetScenePrefab(i);
    const LevelManager* prefab = level != nullptr ? level->GetComponent<LevelManager>() : nullptr;
    // Bonus levels carry their own unlock, recorded by scene index, so the count above is followed
    // by this pass.
    if (prefab != nullptr && prefab->m_type == LevelType::Bonus) {
      save->UnlockBonusLevel(i);
    }
  }
}

void UICheats::GetMoney() {
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    save->AddCoins(m_moneyAmount);
  }
}

}  // namespace game
