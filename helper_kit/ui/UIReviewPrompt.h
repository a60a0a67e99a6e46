#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "helper_kit/Timer.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {

/// The game's own five-star rating window. It pauses the game while it is open (held once, given
/// back when it starts closing or goes away). A star chooses the rating; confirming remembers in
/// the persistent preference "review_prompt_done" that the player has rated, shows the thank-you
/// page for `m_autoCloseTimeAfterRating` real seconds, opens the store page for ratings of at
/// least `m_minStarsToForwardToRealRating` (through the URL opener), and queues an
/// Event_ReviewPrompt with the rating. Closing without a rating (the close button, the back key)
/// queues an Event_ReviewPrompt with rating 0 and leaves the preference unset; a tap outside the
/// window closes it through the UI manager without an event. Main thread only.
class UIReviewPrompt : public UIWindow {
  PF_COMPONENT(UIReviewPrompt, UIWindow)

 public:
  /// The persistent preference that records a completed rating.
  static constexpr const char* m_playerPrefKeyReviewPrompt = "review_prompt_done";

  /// The player has completed a rating in some run.
  static bool HasDoneReview();
  /// The prompt was opened in this run, or a rating was completed in some run.
  static bool HasSeenReview() { return m_hasSeenReviewThisPlaySession || HasDoneReview(); }
  /// Forgets this run's opening (a new run of the game; tests).
  static void ResetPlaySession() { m_hasSeenReviewThisPlaySession = false; }

  virtual bool IsAbleToConfirm() const { return m_currentRating > 0; }
  /// Chooses `rating` (1 to 5): that many stars take the clicked colour, the rest their own.
  virtual void OnClickedStarButton(int rating);
  virtual void OnClickedConfirmRate();
  virtual void OnClickedClose();
  void StartClose(FinalAction finalAction) override;

  int GetCurrentRating() const { return m_currentRating; }
  bool IsShowingThankYou() const { return m_closeTimer.State() == TimerState::Running; }

  /// Authored: star i (from 0) gives rating i + 1; each has an Image to colour.
  std::vector<engine::Ref<engine::Button>> m_starButtons;
  engine::Ref<engine::Button> m_confirmRateButton;
  engine::Ref<engine::Button> m_closeButton;
  /// Authored: the rating page.
  engine::Ref<engine::GameObject> m_mainParentObject;
  /// Authored, optional: the thank-you page.
  engine::Ref<engine::GameObject> m_thankYouObject;
  bool m_pauseGameTimeScaleZero = true;
  /// Authored: the store page opened for high ratings.
  std::string m_ratingURL_android;
  int m_minStarsToForwardToRealRating = 4;
  /// Authored: real seconds the thank-you page stays.
  float m_autoCloseTimeAfterRating = 2.0f;
  engine::Color m_starClickedColor = engine::Color(1.0f, 0.92f, 0.016f, 1.0f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RemoveSelf();
  void ReleasePause();

  static bool m_hasSeenReviewThisPlaySession;
  int m_currentRating = 0;
  Timer m_closeTimer;
  engine::Color m_starDefaultColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  bool m_pauseHeld = false;
};

}  // namespace helperkit
