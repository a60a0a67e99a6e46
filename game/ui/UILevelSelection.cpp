/*
 * Builds the scrolling list of level tiles and handles taps on them. Awake creates the tiles in
 * level order, and OnEnable later refreshes them from the save data, relying on a tile's position
 * in m_elements being its level index. A tap comes back from the tile through the callback given
 * to its Create; if the level is open, it is loaded, stored as the current one and saved, and the
 * window closes.
 */
#include "game/ui/UILevelSelection.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UILevelElement.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace game {

PF_DEFINE_COMPONENT(UILevelSelection) {
  type.Field("m_elementPrefab", &UILevelSelection::m_elementPrefab);
  type.Field("m_content", &UILevelSelection::m_content);
  type.Field("m_buttonClose", &UILevelSelection::m_buttonClose);
  type.Field("m_moveToLevelScrollViewLast", &UILevelSelection::m_moveToLevelScrollViewLast);
}

void UILevelSelection::Awake() {
  helperkit::UIWindow::Awake();
  const helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager();
  m_numLevels = loader != nullptr ? loader->SceneCount() : 0;
  engine::RectTransform* content = m_content.Get();
  if (m_elementPrefab == nullptr || content == nullptr) {
    engine::Log::Error("level selection without a tile template or a content to put tiles in");
    // Zero makes the loop below do nothing, while the close button is still connected.
    m_numLevels = 0;
  }
  for (int i = 0; i < m_numLevels; ++i) {
    engine::GameObject* tile = engine::Instantiate(*m_elementPrefab, content);
    UILevelElement* element = tile != nullptr ? tile->GetComponent<UILevelElement>() : nullptr;
    if (element == nullptr) {
      engine::Log::Error("level selection tile template without a UILevelElement");
      // The same template serves all tiles, so a further attempt would fail in the same way.
      break;
    }
    element->Create(i, [this](UILevelElement& clicked) { OnClickedLevelElement(clicked); });
    m_elements.emplace_back(element);
  }
  // Must follow the loop: tiles added afterwards would come after this entry.
  if (engine::GameObject* last = m_moveToLevelScrollViewLast.Get(); last != nullptr && content != nullptr) {
    last->GetTransform().SetParent(content, false);
    last->GetTransform().SetAsLastSibling();
  }
  if (engine::Button* close = m_buttonClose.Get()) {
    close->OnClick().Add(this, [this] { OnClickedClose(); });
  }
}

void UILevelSelection::OnEnable() {
  helperkit::UIWindow::OnEnable();
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save == nullptr) {
    return;
  }
  const SaveData& data = save->Data();
  for (size_t i = 0; i < m_elements.size(); ++i) {
    UILevelElement* element = m_elements[i].Get();
    if (element == nullptr) {
      continue;
    }
    const int index = static_cast<int>(i);
    element->Enable();
    // The count of completed levels is also the index of the first level not yet won: with 3
    // completed, tiles 0 to 3 are open and tile 4 is locked.
    element->SetLocked(index > data.m_numCompletedLevels);
    element->SetSelected(index == data.m_levelIndex);
    // The saved list may be absent or shorter than the list of tiles; a level without an entry
    // shows no stars.
    const bool hasEntry = data.m_levels && i < data.m_levels->Count();
    element->SetNumStars(hasEntry ? (*data.m_levels)[i].stars : 0);
  }
}

void UILevelSelection::OnClickedLevelElement(UILevelElement& element) {
  SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save == nullptr) {
    return;
  }
  const int index = element.GetLevelIndex();
  // Tested before the sound is chosen, so a tap on a locked bonus tile stays silent, even past the
  // completed levels.
  if (element.IsBonusLevel() && !save->HasUnlockedBonusLevel(index)) {
    return;
  }
  AudioManager* audio = helperkit::FoundOnce(m_audio, &AudioManager::Instance);
  // The same comparison as in OnEnable, so a tile shown as locked is also refused here.
  if (index > save->Data().m_numCompletedLevels) {
    if (audio != nullptr) {
      audio->PlaySound("button_click_error");
    }
    return;
  }
  if (audio != nullptr) {
    audio->PlaySound("button_click");
  }
  if (helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager()) {
    loader->Load(index);
  }
  // Set before Save so that the file holds the new current level. This and the closing happen even
  // when there is no loader.
  save->Data().m_levelIndex = index;
  save->Save();
  OnClickedClose();
}

void UILevelSelection::OnClickedClose() {
  // Without the game UI manager the window stays open.
  if (GameUIManager* ui = GameUIManager::Instance()) {
    ui->CloseUIElement(this);
  }
}

}  // namespace game
