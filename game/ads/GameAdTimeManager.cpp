/*
 * Answers the ad manager's questions about the player from a save record, which Record looks up
 * anew on each call.
 */
#include "game/ads/GameAdTimeManager.h"

#include "engine/content/TypeBuilder.h"
#include "game/GameManager.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"

namespace game {

PF_DEFINE_COMPONENT(GameAdTimeManager) {}

SaveData* GameAdTimeManager::Record() const {
  // An explicitly given record wins. The fallback is not cached, so save data that becomes
  // available later is picked up by the next call.
  if (m_record != nullptr) {
    return m_record;
  }
  SaveDataManager* saves = GameManager::GetSaveDataManager();
  return saves != nullptr ? &saves->Data() : nullptr;
}

int GameAdTimeManager::GetLevelsCompletedCount() const {
  const SaveData* record = Record();
  return record != nullptr ? record->m_numCompletedLevels : 0;
}

bool GameAdTimeManager::HasSeenReviewPrompt() const {
  const SaveData* record = Record();
  return record != nullptr && record->m_hasSeenReviewPrompt;
}

void GameAdTimeManager::SaveHasSeenReviewPrompt() {
  if (SaveData* record = Record()) {
    record->m_hasSeenReviewPrompt = true;
  }
}

}  // namespace game
