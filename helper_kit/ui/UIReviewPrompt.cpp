/*
 * Drives the rating window from opening to its timed or manual close. OnEnable resets the rating,
 * the page and the timer, then takes the pause; star clicks only change the rating and colours,
 * and confirming saves, reports and starts the close timer. That timer doubles as the "thank-you
 * is showing" state, which blocks a second confirm and a manual close. Both ways out go through
 * RemoveSelf to the UI manager, and StartClose or OnDisable gives the pause back.
 */
#include "helper_kit/ui/UIReviewPrompt.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/events/Event_ReviewPrompt.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIReviewPrompt) {
  type.Field("m_starButtons", &UIReviewPrompt::m_starButtons);
  type.Field("m_confirmRateButton", &UIReviewPrompt::m_confirmRateButton);
  type.Field("m_closeButton", &UIReviewPrompt::m_closeButton);
  type.Field("m_mainParentObject", &UIReviewPrompt::m_mainParentObject);
  type.Field("m_thankYouObject", &UIReviewPrompt::m_thankYouObject);
  type.Field("m_pauseGameTimeScaleZero", &UIReviewPrompt::m_pauseGameTimeScaleZero);
  type.Field("m_ratingURL_android", &UIReviewPrompt::m_ratingURL_android);
  type.Field("m_minStarsToForwardToRealRating", &UIReviewPrompt::m_minStarsToForwardToRealRating);
  type.Field("m_autoCloseTimeAfterRating", &UIReviewPrompt::m_autoCloseTimeAfterRating);
  type.Field("m_starClickedColor", &UIReviewPrompt::m_starClickedColor);
}

// Shared by all prompts and kept in memory only, so it outlives a destroyed window but not the
// process.
bool UIReviewPrompt::m_hasSeenReviewThisPlaySession = false;

namespace {

engine::Image* ReviewStarImage(const engine::Ref<engine::Button>& star) {
  const engine::Button* button = star.Get();
  return button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

bool UIReviewPrompt::HasDoneReview() {
  return engine::PlayerPrefs::GetInt(m_playerPrefKeyReviewPrompt, 0) != 0;
}

void UIReviewPrompt::Awake() {
  UIWindow::Awake();
  if (m_ratingURL_android.empty()) {
    engine::Log::Error("No Rating URL on android assigned!");
  }
  if (!m_starButtons.empty()) {
    // The first star's colour stands for all unchosen stars, and it has to be read before any star
    // is painted.
    if (const engine::Image* first = ReviewStarImage(m_starButtons.front())) {
      m_starDefaultColor = first->GetColor();
    }
  }
  if (engine::GameObject* main = m_mainParentObject.Get()) {
    main->SetActive(true);
  }
  if (engine::GameObject* thanks = m_thankYouObject.Get()) {
    thanks->SetActive(false);
  }
  SetOutOfBoundsReaction(WndOutOfBoundsReaction::Disable);
  for (size_t i = 0; i < m_starButtons.size(); ++i) {
    if (engine::Button* star = m_starButtons[i].Get()) {
      const int rating = static_cast<int>(i) + 1;
      star->OnClick().Add(this, [this, rating] { OnClickedStarButton(rating); });
    }
  }
  if (engine::Button* confirm = m_confirmRateButton.Get()) {
    confirm->OnClick().Add(this, [this] { OnClickedConfirmRate(); });
  }
  if (engine::Button* close = m_closeButton.Get()) {
    close->OnClick().Add(this, [this] { OnClickedClose(); });
  }
}

void UIReviewPrompt::OnEnable() {
  UIWindow::OnEnable();
  // Rating 0 unpaints every star and makes IsAbleToConfirm false, so a choice from an earlier
  // opening can't be confirmed.
  OnClickedStarButton(0);
  m_closeTimer.Stop();
  // A window opened again starts on its rating page.
  if (engine::GameObject* main = m_mainParentObject.Get()) {
    main->SetActive(true);
  }
  if (engine::GameObject* thanks = m_thankYouObject.Get()) {
    thanks->SetActive(false);
  }
  m_hasSeenReviewThisPlaySession = true;
  if (m_pauseGameTimeScaleZero && !m_pauseHeld) {
    TimeScaleManager::Pause();
    m_pauseHeld = true;
  }
}

void UIReviewPrompt::OnDisable() {
  // Gone by other means than closing (a scene change): the pause is not left behind.
  ReleasePause();
  UIWindow::OnDisable();
}

void UIReviewPrompt::StartClose(FinalAction finalAction) {
  UIWindow::StartClose(finalAction);
  ReleasePause();
}

// Called from both StartClose and OnDisable; the flag lets only the first call unpause, so a pause
// held by other code is not released by mistake.
void UIReviewPrompt::ReleasePause() {
  if (m_pauseHeld) {
    m_pauseHeld = false;
    TimeScaleManager::Unpause();
  }
}

void UIReviewPrompt::Update() {
  UIWindow::Update();
  // Counts unscaled time, since the prompt itself may be holding the game paused.
  m_closeTimer.UpdateUnscaled();
  if (engine::Button* confirm = m_confirmRateButton.Get()) {
    confirm->SetInteractable(IsAbleToConfirm());
  }
  // Returns after closing: with the timer stopped, Escape in the same frame could otherwise pass
  // the thank-you check and queue a second event with rating 0.
  if (m_closeTimer.Elapsed()) {
    m_closeTimer.Stop();
    RemoveSelf();
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    OnClickedClose();
  }
}

// With rating 3 and five stars, indices 0 to 2 take the clicked colour and 3 and 4 the default
// one.
void UIReviewPrompt::OnClickedStarButton(int rating) {
  m_currentRating = rating;
  for (size_t i = 0; i < m_starButtons.size(); ++i) {
    if (engine::Image* image = ReviewStarImage(m_starButtons[i])) {
      image->SetColor(static_cast<int>(i) < rating ? m_starClickedColor : m_starDefaultColor);
    }
  }
}

void UIReviewPrompt::OnClickedConfirmRate() {
  if (!IsAbleToConfirm() || IsShowingThankYou()) {
    return;
  }
  // Saved for any rating, low ones included, and before the store page can take the player out of
  // the app.
  engine::PlayerPrefs::SetInt(m_playerPrefKeyReviewPrompt, 1);
  engine::PlayerPrefs::Save();
  // The rating page is hidden only when there is a thank-you page to replace it; otherwise it
  // stays up until the timer closes the window.
  if (engine::GameObject* thanks = m_thankYouObject.Get()) {
    if (engine::GameObject* main = m_mainParentObject.Get()) {
      main->SetActive(false);
    }
    thanks->SetActive(true);
  }
  m_closeTimer.Start(m_autoCloseTimeAfterRating, false);
  // The order of the tests matters: OpenURL runs only for enough stars and a non-empty link. With
  // a minimum of 4, rating 3 stops at the first test, and the warning appears only when an
  // attempted opening fails.
  if (m_currentRating >= m_minStarsToForwardToRealRating && !m_ratingURL_android.empty() &&
      !engine::Application::OpenURL(m_ratingURL_android)) {
    engine::Log::Warning("link not opened: " + m_ratingURL_android);
  }
  EventManager::QueueEvent(std::make_unique<Event_ReviewPrompt>(m_currentRating));
}

void UIReviewPrompt::OnClickedClose() {
  // The rating has already been reported by now, and the timer will close the window.
  if (IsShowingThankYou()) {
    return;
  }
  EventManager::QueueEvent(std::make_unique<Event_ReviewPrompt>(0));
  RemoveSelf();
}

void UIReviewPrompt::RemoveSelf() {
  if (UIManager* manager = UIManager::InstanceBase()) {
    manager->CloseUIElement(this);
  }
}

}  // namespace helperkit
