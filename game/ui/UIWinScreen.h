#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "helper_kit/Timer.h"
#include "helper_kit/UINumberTextAnimator.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

class GameUIManager;
class AudioManager;
class GameRewardedAdButton;

/// The window after a won level: header, score with a filling progress bar and three stars, best
/// score, new-best and new-star badges, the coins earned and a swinging needle that sets a coin
/// multiplier between `m_coinMultiplierMin` (at the ends) and `m_coinMultiplierMax` (centre). The
/// player takes the plain coins with continue, or watches a rewarded advertisement through the
/// multiplier button and receives the coins plus the multiplied bonus. Closing it lets the
/// post-win sequence go on to the leaderboard.
///
/// Each opening starts afresh from the running level (LevelManager::Instance). Timers and the
/// needle run on unscaled time, the progress bar on game time. Escape acts as continue (not while
/// the advertisement is on the screen). Main thread only.
class UIWinScreen : public helperkit::UIWindow {
  PF_COMPONENT(UIWinScreen, helperkit::UIWindow)

 public:
  /// The multiplier at the needle's position: `m_coinMultiplierMax` in the centre, falling
  /// linearly to `m_coinMultiplierMin` at either end.
  float GetCoinMultiplier() const;
  /// The whole payout of the advertisement route: the plain coins plus the multiplier times the
  /// plain coins, rounded in 32-bit floating point with halves to even.
  int GetBonusCoins() const;

  /// The continue button: pays the plain coins once, takes the multiplier button out of reach
  /// and closes after `m_delayContinue`; after the advertisement's reward it closes at once.
  void OnClickedContinue();
  /// Stops the continue delay and closes the window through the game UI manager.
  void Continue();
  /// The multiplier button was pressed: the needle freezes.
  void OnRVClicked();
  /// The advertisement was watched to the end: pays GetBonusCoins and saves; nothing (with a
  /// warning) once the plain coins were taken, since the bonus includes them.
  void OnRVReward();
  /// The advertisement closed (with or without reward).
  void OnRVClosed();
  /// As the HUD's: star `starIndex` to `percent` of the way along the bar, on star 0's line.
  void SetStarPos(int starIndex, float percent);

  /// The needle's position, 0 to 1, and whether it swings.
  float GetNeedlePosition() const { return m_t; }
  void SetNeedlePosition(float t) { m_t = t; }
  bool IsBarometerEnabled() const { return m_baroMeterEnabled; }
  bool HasReceivedReward() const { return m_hasReceivedReward; }
  /// The plain continue was pressed and paid in this opening.
  bool HasTakenPlainCoins() const { return m_hasTakenPlainCoins; }
  /// The plain payout of this win.
  int GetCollectedCoins() const { return m_collectedCoins; }
  const helperkit::UINumberTextAnimator& GetCoinTextAnimator() const { return m_coinTextAnimator; }

  // ---- Authored references and settings ----
  engine::Ref<GameRewardedAdButton> m_buttonRVCoinMultiplier;
  engine::Ref<engine::Button> m_buttonContinue;
  engine::Ref<engine::Text> m_textCoins;
  engine::Ref<engine::Text> m_textBonusCoins;
  engine::Ref<engine::Text> m_textContinue;
  engine::Ref<engine::GameObject> m_disableOnRVClaimed;
  engine::Ref<engine::RectTransform> m_baroMeterParentToRotate;
  engine::Ref<engine::GameObject> m_collectedCoinsObj;
  engine::Ref<engine::Text> m_winTextHeader;
  std::string m_winTextHeaderFormat = "LEVEL {0} COMPLETE";
  /// The continue caption before the advertisement; "{0}" is the plain payout.
  std::string m_continueFormat = "TAKE {0}";
  engine::Ref<engine::Text> m_textHighscore;
  engine::Ref<engine::Text> m_textScore;
  std::vector<engine::Ref<engine::GameObject>> m_stars;
  engine::Ref<engine::GameObject> m_newHighscoreObj;
  engine::Ref<engine::GameObject> m_newStarCountObj;
  engine::Ref<engine::Image> m_scoreProgressImage;
  float m_progressLerpDuration = 0.1f;
  engine::Ref<engine::Transform> m_progressBarStart;
  engine::Ref<engine::Transform> m_progressBarEnd;
  float m_baroMeterSpeed = 1.0f;
  float m_baroMeterMaxAngle = 40.0f;
  float m_coinTextAnimDelay = 0.5f;
  float m_coinTextAnimDur = 1.0f;
  float m_delayContinue = 0.0f;
  float m_coinMultiplierMin = 2.0f;
  float m_coinMultiplierMax = 4.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine ProgressRoutine();
  void UpdateNeedle();
  engine::GameObject* FilledStar(int index) const;

  float m_t = 0.0f;
  bool m_tDirRight = false;
  bool m_baroMeterEnabled = false;
  bool m_hasReceivedReward = false;
  bool m_hasTakenPlainCoins = false;
  helperkit::Timer m_coinTextTimer;
  helperkit::Timer m_continueTimer;
  helperkit::UINumberTextAnimator m_coinTextAnimator;
  int m_collectedCoins = 0;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<AudioManager> m_audio;
  mutable engine::Ref<GameUIManager> m_gameUi;
};

}  // namespace game
