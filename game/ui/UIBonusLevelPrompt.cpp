/*
 * Offers a locked bonus level for a rewarded advertisement or lets the player skip it. Awake wires
 * both buttons and finds the HUD, so it must run before Enable, which stores the level and hides
 * the HUD. Either way out closes the window, acts on the game and brings the HUD back.
 */
#include "game/ui/UIBonusLevelPrompt.h"

#include "engine/content/TypeBuilder.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HUD.h"

namespace game {

PF_DEFINE_COMPONENT(UIBonusLevelPrompt) {
  type.Field("m_rvButtonUnlockLevel", &UIBonusLevelPrompt::m_rvButtonUnlockLevel);
  type.Field("m_buttonDeny", &UIBonusLevelPrompt::m_buttonDeny);
  type.Field("m_levelIcon", &UIBonusLevelPrompt::m_levelIcon);
}

void UIBonusLevelPrompt::Awake() {
  helperkit::UIWindow::Awake();
  if (GameRewardedAdButton* rv = m_rvButtonUnlockLevel.Get()) {
    // The callback holds a reference instead of `this`, so a reward that arrives after the prompt
    // is gone does nothing.
    engine::Ref<UIBonusLevelPrompt> self(this);
    rv->Create(
        [self] {
          if (UIBonusLevelPrompt* prompt = self.Get()) {
            prompt->OnRVReward();
          }
        },
        nullptr, nullptr);
  }
  if (engine::Button* deny = m_buttonDeny.Get()) {
    deny->OnClick().Add(this, [this] { OnClickedDeny(); });
  }
  if (const GameUIManager* ui = GameUIManager::Instance()) {
    m_hud = ui->GetHud();
  }
}

void UIBonusLevelPrompt::Enable(int levelIndex) {
  m_levelIndex = levelIndex;
  const GameManager* game = GameManager::Instance();
  const LevelManager* level = game != nullptr ? game->GetLevelPrefab(levelIndex) : nullptr;
  if (engine::Image* icon = m_levelIcon.Get()) {
    // A missing game manager, level or sprite all end the same way: the icon object is switched
    // off, so no sprite from before stays visible.
    const bool hasIcon = level != nullptr && level->m_level_Icon != nullptr;
    if (hasIcon) {
      icon->SetSprite(level->m_level_Icon);
    }
    icon->GetGameObject().SetActive(hasIcon);
  }
  SetHudAlpha(0.0f);
}

void UIBonusLevelPrompt::OnRVReward() {
  Close();
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    save->UnlockBonusLevel(m_levelIndex);
    // Written at once, so the unlock does not depend on a later save.
    save->Save();
  }
  SetHudAlpha(1.0f);
}

void UIBonusLevelPrompt::OnClickedDeny() {
  if (IsClosing()) {
    return;  // a second tap while it fades out would skip the next level too
  }
  Close();
  if (GameManager* game = GameManager::Instance()) {
    game->SkipLevel();
  }
  SetHudAlpha(1.0f);
}

// Closing goes through the UI manager; without one the window stays as it is.
void UIBonusLevelPrompt::Close() {
  if (GameUIManager* ui = GameUIManager::Instance()) {
    ui->CloseUIElement(this);
  }
}

// Does nothing when Awake found no HUD.
void UIBonusLevelPrompt::SetHudAlpha(float alpha) {
  if (HUD* hud = m_hud.Get()) {
    hud->SetAlpha(alpha);
  }
}

}  // namespace game
