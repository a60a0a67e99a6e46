/*
 * Keeps the points of one attempt and drives the two animated HUD counters. Add changes the real
 * score, while TickAirTime moves only the air-time counter and reports that a tick is due, leaving
 * the caller to award the points through Add.
 */
#include "game/LevelScoring.h"

#include <cmath>

#include "game/GameConstants.h"
#include "game/GameManagerData.h"
#include "helper_kit/skins/SkinData.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

void LevelScoring::ResetAnimators() {
  m_scoreNumberAnimator.Reset(0.0, true, 0.3f, 0.001f);
  m_airTimeTextAnimator.Reset(0.0, true, 0.3f, 0.001f);
}

void LevelScoring::UpdateAnimators() {
  m_scoreNumberAnimator.Update();
  m_airTimeTextAnimator.Update();
}

void LevelScoring::Add(int points, float multiplier) {
  // Rounded down per award: 25 points at 1.5 give 37, so two such awards make 74, not 75.
  m_score += static_cast<int>(std::floor(multiplier * static_cast<float>(points)));
  m_scoreNumberAnimator.SetTargetValue(m_score);
}

int LevelScoring::Stars(int minScore2Stars, int minScore3Stars) const {
  // No score earns no star, whatever the thresholds: with thresholds of 0 an untouched dummy
  // would otherwise get all three.
  if (m_score <= 0) {
    return 0;
  }
  if (m_score >= minScore3Stars) {
    return 3;
  }
  if (m_score >= minScore2Stars) {
    return 2;
  }
  return 1;
}

bool LevelScoring::TickAirTime(float now, const GameManagerData& data) {
  // Strictly more than the interval: with 0.5 and a last tick at 3.0, 3.5 is too early. A late
  // tick counts once, with no catching up.
  if (!(now - m_timeLastAirTimeScoreTick > data.m_scoreOnAirTimeInterval)) {
    return false;
  }
  m_airTimeTextAnimator.SetTargetValue(m_airTimeTextAnimator.GetTargetValue() + data.m_scoreOnAirTimePerTick);
  m_timeLastAirTimeScoreTick = now;
  return true;
}

void LevelScoring::ResetAirTime() {
  m_airTimeTextAnimator.Reset(0.0, true, m_airTimeTextAnimator.GetDuration(), 0.001f);
}

float LevelScoring::Multiplier(const helperkit::SkinSystem* skins) {
  if (skins == nullptr) {
    return 1.0f;
  }
  const int equipped = skins->GetEquippedSkin(GameConstants::skinCategoryCharacter);
  return equipped >= 0 && equipped < skins->GetSkinCount() ? skins->GetSkinData(equipped).m_scoreMultiplier
                                                           : 1.0f;
}

}  // namespace game
