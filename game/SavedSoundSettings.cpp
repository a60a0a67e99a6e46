/*
 * Asks the controller's save data afresh on each call and keeps no copy; without save data, both
 * switches read as on.
 */
#include "game/SavedSoundSettings.h"

#include "game/GameManager.h"

namespace game {

bool SavedSoundSettings::SfxOn() const {
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  return save == nullptr || save->IsSfxOn();
}

bool SavedSoundSettings::MusicOn() const {
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  return save == nullptr || save->IsMusicOn();
}

}  // namespace game
