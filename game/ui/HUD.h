#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/ui/UIElement.h"
#include "helper_kit/ui/UIJoystick.h"
#include "helper_kit/ui/UIPointerEventHandler.h"

namespace helperkit {
class SkinSystem;
}

namespace game {

class AudioManager;
class GameUIManager;
class UIBrokenBodyPart;
struct Event_BodyPartBroken;

/// The permanent in-level overlay: level caption, animated score with a three-star progress bar
/// and star sounds, the air-time bonus, the push-power gauge, a column of icons of the body parts
/// broken in this attempt, the pre-push menu (skin shops, settings, level selection, daily
/// reward), the push, restart and back-to-menu buttons by the level's input mode, and a camera
/// hint after each push.
///
/// Opened once by the game UI manager on the default layer and never closed. Everything it shows
/// is recomputed each frame from the running level (LevelManager::Instance), the save data and the
/// tuning record; it rebuilds its per-level state whenever a level finishes loading. Buttons of
/// windows the game UI manager has no template for stay hidden. Keyboard: Space pushes while a
/// push button shows (so not while driving a vehicle, whose level hides them), R restarts a
/// running level; neither acts while a pop-up window is open.
/// Main thread only.
class HUD : public helperkit::UIElement, public helperkit::IEventListener {
  PF_COMPONENT(HUD, helperkit::UIElement)

 public:
  /// The menu objects are shown (on at creation and after every level load, restart and show-menu).
  bool IsMenuActive() const { return m_isMenuActive; }
  /// Shows or hides every present menu object; nothing when `active` is the current state.
  void SetMenuActive(bool active);
  /// Whether the root of all HUD content is active.
  bool IsParentOfAllActive() const;
  /// Activates or deactivates the root of all HUD content, only when that changes it.
  void SetParentOfAllActive(bool active);
  /// The alpha of the whole HUD (its canvas group).
  void SetAlpha(float alpha);
  float GetAlpha() const;
  /// Shows or hides the camera hint; both zero the drag it has counted.
  void EnableCameraTutorial();
  void DisableCameraTutorial();
  bool IsCameraTutorialShown() const;

  // Button handlers (bound at creation; public so tests and keys reach them).
  void OnClickedPushCharacter();
  void OnClickedRestartLevel();
  void OnClickedShowMenu();
  void OnClickedSkinSelection();
  void OnClickedSkinSelection2();
  void OnClickedSettings();
  void OnClickedLevelSelection();
  void OnClickedDailyReward();
  /// A press on the play area outside every button: menu off, gameplay starts.
  void OnNothingDown();
  void OnNothingUp() {}
  void OnNothingClicked() {}

  /// Queues an icon for a broken body part while the level is being played.
  void OnBodyPartBroken(const Event_BodyPartBroken& evt);
  /// A finished level load clears the icon column (icons in mid-move too), the pending names, the
  /// star-sound flags and the camera hint, and turns the menu on.
  void OnEvent(const helperkit::BaseEvent& baseEvent) override;

  /// Live icons, oldest first.
  const std::vector<engine::Ref<UIBrokenBodyPart>>& GetParts() const { return m_parts; }
  /// Names still waiting for an icon, oldest first.
  const std::deque<std::string>& GetPendingParts() const { return m_pendingParts; }
  /// Whether star `index`'s sound has played in this level.
  bool HasPlayedStarSound(int index) const;

  // ---- Authored references and settings ----
  engine::Ref<engine::Text> m_textLevel;
  std::string m_levelFormat = "LEVEL {0}";
  engine::Ref<engine::Text> m_scoreToWinTxt;
  std::string m_scoreToWinFormat = "/ {0}";
  std::vector<engine::Ref<engine::GameObject>> m_menuObjs;
  std::vector<engine::Ref<engine::GameObject>> m_tutorialObjs;
  /// Hidden while a window is on screen, so hints meant for the level do not read through it.
  std::vector<engine::Ref<engine::GameObject>> m_hiddenUnderWindows;
  engine::Ref<engine::GameObject> m_cameraTutorialObj;
  engine::Ref<engine::GameObject> m_parentOfAll;
  engine::Ref<engine::GameObject> m_enabledDuringControlForcePosition;
  std::vector<engine::Ref<engine::GameObject>> m_enabledIfInputTypeDefault;
  std::vector<engine::Ref<engine::GameObject>> m_enabledIfInputTypeClickToEject;
  std::vector<engine::Ref<engine::GameObject>> m_enabledIfInputTypeDriveVehicle;
  std::vector<engine::Ref<engine::GameObject>> m_enableIfFinishTrigger;
  std::vector<engine::Ref<engine::GameObject>> m_disableIfFinishTrigger;
  engine::Ref<helperkit::UIJoystick> m_joystick;
  engine::Ref<engine::Button> m_buttonSkinSelection;
  engine::Ref<engine::Button> m_buttonSkinSelection2;
  engine::Ref<engine::Button> m_buttonSettings;
  engine::Ref<engine::Button> m_buttonRestartLevel;
  engine::Ref<engine::Button> m_buttonShowMenu;
  std::vector<engine::Ref<engine::Button>> m_buttonsPushCharacter;
  engine::Ref<engine::Button> m_buttonLevelSelection;
  engine::Ref<engine::Button> m_buttonDailyReward;
  engine::Ref<engine::Image> m_fillImagePushPower;
  engine::Ref<engine::RectTransform> m_brokenBodyPartStartPoint;
  std::shared_ptr<engine::Template> m_brokenBodyPartPrefab;
  engine::Ref<engine::Text> m_textScore;
  engine::Ref<engine::Image> m_scoreProgressImage;
  engine::Ref<engine::RectTransform> m_progressBarStart;
  engine::Ref<engine::RectTransform> m_progressBarEnd;
  std::vector<engine::Ref<engine::RectTransform>> m_progressBarStars;
  std::vector<engine::Ref<engine::GameObject>> m_progressBarStarsLocked;
  engine::Ref<engine::GameObject> m_airTimeParent;
  engine::Ref<engine::Text> m_airTimeScore;
  engine::Ref<engine::GameObject> m_notificationCanBuySkin;
  engine::Ref<engine::GameObject> m_notificationCanBuyPusher;
  engine::Ref<engine::GameObject> m_notificationCanGetDailyReward;
  /// The pointer-event source of the play area behind the buttons: its press is OnNothingDown.
  engine::Ref<helperkit::UIPointerEventHandler> m_nothingPointerSource;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Moves star `starIndex` to `percent` of the way from the bar's start to its end, on star 0's
  /// line (y and z of star 0).
  void SetStarPos(int starIndex, float percent);
  /// Where the three star marks are drawn, as fractions of the bar, for thresholds `percents`:
  /// each at its threshold unless that would put it closer than `minGap` (a mark's width as a
  /// fraction of the bar) to the next one, then moved back from it; the last mark stays where it
  /// is and none goes before the bar's start (or past its end, on a bar too short for three).
  /// Marks of thresholds close together stay side by side and readable.
  static std::array<float, 3> SpreadStarMarks(const std::array<float, 3>& percents, float minGap);
  /// Plays star `starIndex`'s sound (and fires its animator's "triggered") the first time
  /// `percentCurrent` reaches `percentToReach` in this level.
  void TryPlayStarSound(int starIndex, float percentToReach, float percentCurrent);
  /// One step of the icon column (see the class notes in docs/hud-and-win.md).
  void UpdateBrokenBodyParts();

 private:
  void ClearPerLevelState();
  void DestroyPart(UIBrokenBodyPart* part);
  void RemovePart(const UIBrokenBodyPart* part);
  /// Space and R; true when one of them acted.
  bool UpdateKeys();
  bool IsAnyPushButtonShown() const;
  float StarMarkGap() const;
  void UpdateLevelDisplay();
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
  static void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown);
  static bool IsButtonShown(const engine::Ref<engine::Button>& button);

  bool m_isMenuActive = false;
  std::array<bool, 3> m_starSoundsPlayed{};
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
  std::optional<engine::Vector2> m_lastMousePos;
  engine::Vector2 m_cameraTutMouseDeltaTotal;
  std::vector<engine::Ref<UIBrokenBodyPart>> m_parts;
  std::deque<std::string> m_pendingParts;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<AudioManager> m_audio;
  mutable engine::Ref<GameUIManager> m_gameUi;
  mutable engine::Ref<helperkit::SkinSystem> m_skins;
};

}  // namespace game
