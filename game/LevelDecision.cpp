/*
 * Turns the state of a pushed character into a verdict for one frame. FindZones gathers the
 * trigger zones once; Judge then reduces zones, time, height and motion to plain flags and passes
 * them to Decide, which keeps no state and so can be exercised without a scene.
 */
#include "game/LevelDecision.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "game/TriggerLevelFail.h"
#include "game/TriggerLevelFinish.h"

namespace game {

void LevelDecision::FindZones(const engine::GameObject& level) {
  std::vector<TriggerLevelFinish*> finishZones;
  level.GetComponentsInChildren(finishZones);
  m_levelFinishTriggers.assign(finishZones.begin(), finishZones.end());
  std::vector<TriggerLevelFail*> failZones;
  level.GetComponentsInChildren(failZones);
  m_levelFailTriggers.assign(failZones.begin(), failZones.end());
}

LevelDecision::Decision LevelDecision::Decide(bool ragdollMoving, bool pastMaxTimeOrBelowKillY,
                                              bool inFailZone, bool hasFinishZones, bool inFinishZone,
                                              int score, int minScore) {
  if (ragdollMoving) {
    if (!pastMaxTimeOrBelowKillY) {
      return Decision::Wait;
    }
    // A character still moving at the limit cannot win a level that has finish zones, whatever its
    // score. Without such zones the score decides: with a minimum of 1000, 999 loses and 1000
    // wins.
    return hasFinishZones || score < minScore ? Decision::Lose : Decision::Win;
  }
  if (inFailZone) {
    return Decision::Wait;
  }
  return inFinishZone && score >= minScore ? Decision::Win : Decision::Lose;
}

LevelDecision::Decision LevelDecision::Judge(float elapsed, const Player* player, int score, int minScore,
                                             const GameManagerData& data) const {
  const bool inFinish = IsPlayerInFinishZone();
  const bool inFail = IsPlayerInFailZone();
  // The comparison includes the limit itself: with a minimum of 3 seconds, exactly 3.0 still
  // waits.
  if (elapsed <= data.m_winConditionMinTimeSinceCharacterFall) {
    return Decision::Wait;
  }
  const engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  const bool moving = player != nullptr && player->IsRagdollMoving();
  const bool belowKillY = root != nullptr && root->GetPosition().y < data.m_killY;
  // Falling below the kill height counts as time run out, but Decide looks at this flag only while
  // the ragdoll moves. A null player counts as neither moving nor below.
  const bool pastLimit = elapsed > data.m_winConditionMaxTimeSinceCharacterFall || belowKillY;
  return Decide(moving, pastLimit, inFail, !m_levelFinishTriggers.empty(), inFinish, score, minScore);
}

bool LevelDecision::IsPlayerInFinishZone() const {
  bool inside = m_levelFinishTriggers.empty();
  for (const engine::Ref<TriggerLevelFinish>& ref : m_levelFinishTriggers) {
    const TriggerLevelFinish* zone = ref.Get();
    // The zone is queried on the left of ||, so short-circuiting cannot skip it once inside is
    // true; swapping the operands would.
    inside = (zone != nullptr && zone->IsPlayerInside()) || inside;
  }
  return inside;
}

bool LevelDecision::IsPlayerInFailZone() const {
  bool inside = false;
  for (const engine::Ref<TriggerLevelFail>& ref : m_levelFailTriggers) {
    const TriggerLevelFail* zone = ref.Get();
    inside = (zone != nullptr && zone->IsPlayerInside()) || inside;
  }
  return inside;
}

}  // namespace game
