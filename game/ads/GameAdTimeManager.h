#pragma once

#include "game/ads/AdTimeManager.h"

namespace game {

struct SaveData;

/// The game's ad pacing: it answers from the player's record, the application controller's save
/// data unless SetPlayerRecord gave another (which must outlive the manager or be replaced).
/// Without either it counts 0 completed levels and nothing seen. Main thread only.
class GameAdTimeManager : public AdTimeManager {
  PF_COMPONENT(GameAdTimeManager, AdTimeManager)
 public:
  void SetPlayerRecord(SaveData* record) { m_record = record; }

  /// The record's `m_numCompletedLevels`.
  int GetLevelsCompletedCount() const override;
  /// The record's `m_hasSeenReviewPrompt`.
  bool HasSeenReviewPrompt() const override;
  /// Sets `m_hasSeenReviewPrompt`; the record reaches the file at the next save point.
  void SaveHasSeenReviewPrompt() override;

 private:
  SaveData* Record() const;
  SaveData* m_record = nullptr;
};

}  // namespace game
