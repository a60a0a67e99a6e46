#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {
class UIManager;
}

namespace game {

/// The store's review sheet as the simulated review service shows it: five star buttons (a
/// filled star for each one of the rating, an outlined star for the others), a submit button
/// (usable once a star is chosen) and a "Not now" button. Either button closes the
/// sheet through the UI manager; submitting logs "store review submitted: N stars". The store
/// never tells the game the rating, so nothing else hears it. Main thread only.
class UIReviewRequestWindow : public helperkit::UIWindow {
  PF_COMPONENT(UIReviewRequestWindow, helperkit::UIWindow)
 public:
  /// Chooses `stars` (1 to 5; others are ignored): that many stars are filled and lit, the rest
  /// outlined and unlit.
  void SetRating(int stars);
  int GetRating() const { return m_rating; }
  void OnClickedSubmit();
  void OnClickedNotNow();
  /// Removes the sheet through the UI manager (destroys it without one).
  void Close();

  /// Authored: the five star buttons, left to right; each has an Image to light.
  std::vector<engine::Ref<engine::Button>> m_starButtons;
  /// Authored: submits the rating.
  engine::Ref<engine::Button> m_buttonSubmit;
  /// Authored: closes without a rating.
  engine::Ref<engine::Button> m_buttonNotNow;
  /// Authored: colours of a lit and an unlit star.
  engine::Color m_starOnColor = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
  engine::Color m_starOffColor = engine::Color(0.75f, 0.75f, 0.8f, 1.0f);
  /// Authored, optional: the pictures of a lit (filled) and an unlit (outlined) star; a star
  /// whose picture is missing keeps its own.
  std::shared_ptr<engine::Sprite> m_starFilledSprite;
  std::shared_ptr<engine::Sprite> m_starOutlineSprite;

  void Awake() override;

 private:
  int m_rating = 0;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
