#pragma once

#include "helper_kit/UINumberTextAnimator.h"

namespace helperkit {
class SkinSystem;
}

namespace game {

class GameManagerData;

/// The score of one level attempt, owned by its LevelManager: the points with the HUD's animated
/// score, the air-time points with their own counter, the coins picked up, and what the
/// application controller records about a win. The level decides when points count; this keeps
/// them. Times are game time. Main thread only.
class LevelScoring {
 public:
  /// Both counters start at 0, whole numbers, 0.3 s, epsilon 0.001 (at the level's creation).
  void ResetAnimators();
  /// Moves both counters on (each frame).
  void UpdateAnimators();
  /// Adds floor(`multiplier` x `points`) to the score and sends the score counter there.
  void Add(int points, float multiplier);
  /// 0 for a score of 0 (whatever the thresholds), else 3 from `minScore3Stars`, 2 from
  /// `minScore2Stars`, else 1.
  int Stars(int minScore2Stars, int minScore3Stars) const;
  /// A frame of flight: true when the next air-time tick is due at `now` (more than the record's
  /// interval after the last one); the air-time counter then shows the tick's points (without
  /// the skin's multiplier). The tick's time is kept when the character lands.
  bool TickAirTime(float now, const GameManagerData& data);
  /// Not in flight: the air-time counter goes back to 0, which hides it.
  void ResetAirTime();
  /// The score multiplier of the equipped character skin; 1 without skins or one equipped.
  static float Multiplier(const helperkit::SkinSystem* skins);

  int Score() const { return m_score; }
  bool IsNewHighscore() const { return m_isNewHighscore; }
  void SetIsNewHighscore(bool value) { m_isNewHighscore = value; }
  bool IsNewStarCount() const { return m_isNewStarCount; }
  void SetIsNewStarCount(bool value) { m_isNewStarCount = value; }
  int CollectedCoins() const { return m_collectedCoins; }
  void AddCollectedCoins(int coins) { m_collectedCoins += coins; }
  const helperkit::UINumberTextAnimator& ScoreNumberAnimator() const { return m_scoreNumberAnimator; }
  const helperkit::UINumberTextAnimator& AirTimeTextAnimator() const { return m_airTimeTextAnimator; }

 private:
  int m_score = 0;
  bool m_isNewHighscore = false;
  bool m_isNewStarCount = false;
  int m_collectedCoins = 0;
  helperkit::UINumberTextAnimator m_scoreNumberAnimator{0.0, true, 0.3f, 0.001f};
  helperkit::UINumberTextAnimator m_airTimeTextAnimator{0.0, true, 0.3f, 0.001f};
  float m_timeLastAirTimeScoreTick = 0.0f;
};

}  // namespace game
