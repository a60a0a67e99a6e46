/*
 * Drives one tile of the level-selection list, from its set-up for a level to the unlocking of a
 * bonus level by a watched advertisement. Create must run first: it stores the level index and the
 * bonus flag that Enable, SetLocked and the reward callback read later. For a bonus level not yet
 * unlocked it also adds an advertisement button, whose reward leads to OnRVRewardUnlockBonusLevel,
 * which updates the save data, swaps the badges and loads the level. Lock, selection and star
 * states are pushed in by the owner; the tile keeps them and switches its graphics to match.
 */
#include "game/ui/UILevelElement.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelType.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace game {

PF_DEFINE_COMPONENT(UILevelElement) {
  type.Field("m_button", &UILevelElement::m_button);
  type.Field("m_lockedObj", &UILevelElement::m_lockedObj);
  type.Field("m_bonusLockedObj", &UILevelElement::m_bonusLockedObj);
  type.Field("m_selectedObj", &UILevelElement::m_selectedObj);
  type.Field("m_bonusLevelLocked", &UILevelElement::m_bonusLevelLocked);
  type.Field("m_bonusLevelUnlocked", &UILevelElement::m_bonusLevelUnlocked);
  type.Field("m_textsLevelNumber", &UILevelElement::m_textsLevelNumber);
  type.Field("m_stars", &UILevelElement::m_stars);
  type.Field("m_levelIcons", &UILevelElement::m_levelIcons);
}

namespace {

// An empty reference is skipped, so a tile template may leave out any graphic shown through here.
void UILevelElementShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) {
    o->SetActive(shown);
  }
}

// Null when there is no game manager; Create then treats the level as an ordinary one without an
// icon.
const LevelManager* UILevelElementLevel(int levelIndex) {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->GetLevelPrefab(levelIndex) : nullptr;
}

}  // namespace

void UILevelElement::Create(int levelIndex, std::function<void(UILevelElement&)> onClicked) {
  m_onClicked = std::move(onClicked);
  m_levelIndex = levelIndex;
  if (engine::Button* button = m_button.Get()) {
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
  const LevelManager* level = UILevelElementLevel(levelIndex);
  m_isBonusLevel = level != nullptr && level->m_type == LevelType::Bonus;
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  // Without save data a bonus level counts as locked, so its tile still gets the advertisement
  // button.
  const bool unlocked = save != nullptr && save->HasUnlockedBonusLevel(levelIndex);
  bool showUnlockedBadge = false;
  if (!m_isBonusLevel || unlocked) {
    UILevelElementShow(m_bonusLevelLocked, false);
    showUnlockedBadge = m_isBonusLevel;
  } else {
    auto* rv = GetGameObject().AddComponent<GameRewardedAdButton>();
    rv->m_placementName = kPlacement;
    // The name carries the 0-based index, unlike the number on the tile: index 4 gives
    // "rv_bonus_level_4" while the tile reads 5.
    rv->m_rewardedTypeName = "rv_bonus_level_" + std::to_string(levelIndex);
    // The reward can arrive long after the tap, so the callback holds a reference and tests it
    // instead of relying on a raw this.
    engine::Ref<UILevelElement> self(this);
    rv->Create(
        [self] {
          if (UILevelElement* tile = self.Get()) {
            tile->OnRVRewardUnlockBonusLevel();
          }
        },
        nullptr, nullptr);
    m_rvButtonBonusLevel = rv;
    UILevelElementShow(m_bonusLevelLocked, true);
  }
  UILevelElementShow(m_bonusLevelUnlocked, showUnlockedBadge);
  for (const engine::Ref<engine::Text>& text : m_textsLevelNumber) {
    if (engine::Text* t = text.Get()) {
      t->SetText(std::to_string(levelIndex + 1));
    }
  }
  for (const engine::Ref<engine::Image>& icon : m_levelIcons) {
    if (engine::Image* image = icon.Get()) {
      // An ordinary level hides these images even when its template has an icon.
      const bool hasIcon = m_isBonusLevel && level != nullptr && level->m_level_Icon != nullptr;
      if (hasIcon) {
        image->SetSprite(level->m_level_Icon);
      }
      image->GetGameObject().SetActive(hasIcon);
    }
  }
}

void UILevelElement::Enable() {
  if (!m_isBonusLevel) {
    return;
  }
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  // The unlock may have happened since Create ran, so the save data is asked again. A level still
  // locked needs as many completed levels as its index: index 4 needs four, the levels 0 to 3.
  // Without save data the button cannot be pressed.
  if (save != nullptr && save->HasUnlockedBonusLevel(m_levelIndex)) {
    SetBonusLevelObjsUnlocked();
  } else if (GameRewardedAdButton* rv = m_rvButtonBonusLevel.Get()) {
    rv->SetInteractable(save != nullptr && save->Data().m_numCompletedLevels >= m_levelIndex);
  }
}

void UILevelElement::SetBonusLevelObjsUnlocked() {
  // A second call finds the reference empty and merely sets the badges again.
  if (GameRewardedAdButton* rv = m_rvButtonBonusLevel.Get()) {
    engine::Destroy(rv);
    // Cleared at once, so GetRVButton returns null from here on and Enable cannot reach the
    // destroyed button.
    m_rvButtonBonusLevel = engine::Ref<GameRewardedAdButton>();
    // The advertisement button kept the tile's button to its own rules; it is a plain tile now.
    if (engine::Button* button = m_button.Get()) {
      button->SetInteractable(true);
    }
  }
  UILevelElementShow(m_bonusLevelLocked, false);
  UILevelElementShow(m_bonusLevelUnlocked, true);
}

void UILevelElement::OnRVRewardUnlockBonusLevel() {
  SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save == nullptr) {
    return;
  }
  // The unlock and the new current level are both set before Save, so one write stores them
  // together. Without save data the method has already returned, and nothing is unlocked or
  // loaded.
  save->UnlockBonusLevel(m_levelIndex);
  save->Data().m_levelIndex = m_levelIndex;
  save->Save();
  SetBonusLevelObjsUnlocked();
  if (GameUIManager* ui = GameUIManager::Instance()) {
    ui->CloseUIElement(ui->GetLevelSelection());
  }
  if (helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager()) {
    loader->Load(m_levelIndex);
  }
}

GameRewardedAdButton* UILevelElement::GetRVButton() const {
  return m_rvButtonBonusLevel.Get();
}

void UILevelElement::OnClicked() {
  // Calling an empty std::function throws, so a tile created without a callback ignores the click.
  if (m_onClicked) {
    m_onClicked(*this);
  }
}

void UILevelElement::SetLocked(bool locked) {
  m_locked = locked;
  UILevelElementShow(m_lockedObj, locked);
  // Relies on the bonus flag from Create; an ordinary locked tile shows just the common lock.
  UILevelElementShow(m_bonusLockedObj, locked && m_isBonusLevel);
}

void UILevelElement::SetSelected(bool selected) {
  m_selected = selected;
  UILevelElementShow(m_selectedObj, selected);
}

void UILevelElement::SetNumStars(int numStars) {
  m_numStars = numStars;
  for (size_t k = 0; k < m_stars.size(); ++k) {
    // With numStars 2, stars 0 and 1 are shown and star 2 is hidden. The index is cast to int so
    // that a negative count hides all stars; an unsigned comparison would turn -1 into a huge
    // number and show them all.
    UILevelElementShow(m_stars[k], static_cast<int>(k) < numStars);
  }
}

}  // namespace game
