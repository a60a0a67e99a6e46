#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManagerData;
class Player;
class TriggerLevelFail;
class TriggerLevelFinish;

/// The win/lose decision of one level attempt, owned by its LevelManager: the level's finish and
/// fail zones and the rule that turns the character's state after the push into a result (the
/// decision table in docs/level-session.md). The level applies the result. Main thread only.
class LevelDecision {
 public:
  /// What the decision concludes in one frame.
  enum class Decision { Wait, Win, Lose };

  /// Finds every finish and fail zone among the level's descendants (at its creation).
  void FindZones(const engine::GameObject& level);
  /// The pure rule, after the minimum time since the push.
  static Decision Decide(bool ragdollMoving, bool pastMaxTimeOrBelowKillY, bool inFailZone,
                         bool hasFinishZones, bool inFinishZone, int score, int minScore);
  /// One frame's decision, `elapsed` seconds after the push: every zone is asked, then nothing is
  /// decided until the record's minimum time has passed; after it the rule decides from the
  /// character's motion, the time and the kill height, the zones and the score.
  Decision Judge(float elapsed, const Player* player, int score, int minScore,
                 const GameManagerData& data) const;

  const std::vector<engine::Ref<TriggerLevelFinish>>& FinishZones() const { return m_levelFinishTriggers; }
  const std::vector<engine::Ref<TriggerLevelFail>>& FailZones() const { return m_levelFailTriggers; }

 private:
  // Every zone is asked, whatever the outcome; no finish zones counts as inside one.
  bool IsPlayerInFinishZone() const;
  bool IsPlayerInFailZone() const;

  std::vector<engine::Ref<TriggerLevelFinish>> m_levelFinishTriggers;
  std::vector<engine::Ref<TriggerLevelFail>> m_levelFailTriggers;
};

}  // namespace game
