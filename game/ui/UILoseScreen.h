#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {
class UIManager;
}

namespace game {

/// The window after a lost level: the attempt's score, the level's best score and a retry
/// button. Retrying asks for the interstitial "inter_lose_level_restart" (the SDK's interval
/// respected), closes the window and raises OnLoseRetry, on which the application controller
/// reloads the same level. Each opening reads the running level (LevelManager::Instance) and the
/// save data. Main thread only.
class UILoseScreen : public helperkit::UIWindow {
  PF_COMPONENT(UILoseScreen, helperkit::UIWindow)
 public:
  /// Placement of the interstitial asked for on retry.
  static constexpr const char* kRetryInterstitialPlacement = "inter_lose_level_restart";

  /// Raised once per retry.
  static engine::Signal<> OnLoseRetry;

  /// The retry; ignored while the window is closing or closed, so a double tap reloads once.
  void OnClickedRetry();
  /// The best-score caption for `highscore`: `m_highscoreFormat` with the score (thousands
  /// separators), or `m_noHighscoreText` when the level has never been won (0).
  std::string HighscoreCaption(int highscore) const;

  /// Authored: the retry button.
  engine::Ref<engine::Button> m_buttonRetry;
  /// Authored, optional: the attempt's score, with thousands separators.
  engine::Ref<engine::Text> m_textScore;
  /// Authored, optional: the level's best score (HighscoreCaption).
  engine::Ref<engine::Text> m_textHighscore;
  /// Authored: the best-score caption; "{0}" is the score.
  std::string m_highscoreFormat = "BEST {0}";
  /// Authored: the caption for a level never won.
  std::string m_noHighscoreText = "BEST -";

  void Awake() override;
  void OnEnable() override;

 private:
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
