/*
 * Runs the star-rating sheet from authored buttons. Waking the window hooks each star to SetRating
 * and the two other buttons to their click handlers, then paints the empty state. SetRating holds
 * the chosen value and derives the star pictures, colours and the submit button's state from it.
 * Both click handlers end in Close, and the rating itself goes no further than a log line.
 */
#include "game/ads/UIReviewRequestWindow.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(UIReviewRequestWindow) {
  type.Field("m_starButtons", &UIReviewRequestWindow::m_starButtons);
  type.Field("m_buttonSubmit", &UIReviewRequestWindow::m_buttonSubmit);
  type.Field("m_buttonNotNow", &UIReviewRequestWindow::m_buttonNotNow);
  type.Field("m_starOnColor", &UIReviewRequestWindow::m_starOnColor);
  type.Field("m_starOffColor", &UIReviewRequestWindow::m_starOffColor);
  type.Field("m_starFilledSprite", &UIReviewRequestWindow::m_starFilledSprite);
  type.Field("m_starOutlineSprite", &UIReviewRequestWindow::m_starOutlineSprite);
}

void UIReviewRequestWindow::Awake() {
  helperkit::UIWindow::Awake();
  for (size_t i = 0; i < m_starButtons.size(); ++i) {
    if (engine::Button* star = m_starButtons[i].Get()) {
      // The star number is captured by value because the click comes long after the loop has
      // ended; index 0 gives 1 star, index 4 gives 5.
      const int stars = static_cast<int>(i) + 1;
      star->OnClick().Add(this, [this, stars] { SetRating(stars); });
    }
  }
  if (engine::Button* submit = m_buttonSubmit.Get()) {
    submit->OnClick().Add(this, [this] { OnClickedSubmit(); });
  }
  if (engine::Button* notNow = m_buttonNotNow.Get()) {
    notNow->OnClick().Add(this, [this] { OnClickedNotNow(); });
  }
  // Zero is a valid rating here: it paints each star unlit and keeps submit disabled until a star
  // is clicked.
  SetRating(0);
}

void UIReviewRequestWindow::SetRating(int stars) {
  if (stars < 0 || stars > static_cast<int>(m_starButtons.size())) {
    return;
  }
  m_rating = stars;
  for (size_t i = 0; i < m_starButtons.size(); ++i) {
    engine::Button* star = m_starButtons[i].Get();
    engine::Image* image = star != nullptr ? star->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
      continue;
    }
    // With 3 stars chosen, indices 0, 1 and 2 are lit and the rest are not.
    const bool lit = static_cast<int>(i) < stars;
    image->SetColor(lit ? m_starOnColor : m_starOffColor);
    if (const std::shared_ptr<engine::Sprite>& picture = lit ? m_starFilledSprite : m_starOutlineSprite) {
      image->SetSprite(picture);
    }
  }
  if (engine::Button* submit = m_buttonSubmit.Get()) {
    submit->SetInteractable(m_rating > 0);
  }
}

void UIReviewRequestWindow::OnClickedSubmit() {
  // Repeats the rule that the button state already shows, so a direct call without a rating, or a
  // second click during closing, does nothing.
  if (m_rating <= 0 || IsClosing()) {
    return;
  }
  engine::Log::Info("store review submitted: " + std::to_string(m_rating) + " stars");
  Close();
}

void UIReviewRequestWindow::OnClickedNotNow() {
  if (IsClosing()) {
    return;
  }
  Close();
}

void UIReviewRequestWindow::Close() {
  if (helperkit::UIManager* manager =
          helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase)) {
    manager->RemoveUIElement(this);
  } else {
    engine::Destroy(&GetGameObject());
  }
}

}  // namespace game
