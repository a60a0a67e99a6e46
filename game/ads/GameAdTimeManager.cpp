#include "game/ads/GameAdTimeManager.h"

#include "engine/content/TypeBuilder.h"
#include "game/save/SaveData.h"

namespace game {

PF_DEFINE_COMPONENT(GameAdTimeManager) {}

int GameAdTimeManager::GetLevelsCompletedCount() const {
  return m_record != nullptr ? m_record->m_numCompletedLevels : 0;
}

bool GameAdTimeManager::HasSeenReviewPrompt() const {
  return m_record != nullptr && m_record->m_hasSeenReviewPrompt;
}

void GameAdTimeManager::SaveHasSeenReviewPrompt() {
  if (m_record != nullptr) {
    m_record->m_hasSeenReviewPrompt = true;
  }
}

}  // namespace game
