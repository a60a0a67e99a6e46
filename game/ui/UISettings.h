#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/save/Settings.h"
#include "helper_kit/LocalizationLanguage.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

/// The settings window: switches for sound effects, music and vibration, the version, and on the
/// desktop the language, the interstitial advertisements, window or full screen, and Quit.
///
/// Opening it pauses the game; closing gives the pause back. The three switches write the save
/// data's settings at once (the audio manager and the haptics read them live, so a change is heard
/// at once) and reach the file when the window closes, only if one was flipped. The desktop
/// switches are the player's preferences, written as they change. The back key (Escape) closes
/// it. The privacy-policy button stays hidden until the game has a consent window to open
/// (SetPrivacyPolicyHandler). Opened by the game UI manager (ShowSettings). Main thread only.
class UISettings : public helperkit::UIWindow {
  PF_COMPONENT(UISettings, helperkit::UIWindow)

 public:
  /// Sound of every switch.
  static constexpr const char* kToggleSound = "toggle";
  /// Preference: interstitials between levels on the desktop (1) or not (0, the default).
  static constexpr std::string_view kInterstitialsPreference = "interstitials_on";
  /// Preference: the language's number (LocalizationLanguage).
  static constexpr std::string_view kLanguagePreference = "language";

  void OnVibrationChanged(bool on);
  void OnSFXChanged(bool on);
  void OnMusicChanged(bool on);
  /// Closes the window through the UI manager.
  void OnClickedClose();
  /// Desktop: interstitials on or off, for this run and later ones.
  void OnInterstitialsChanged(bool on);
  /// Desktop: full screen or a window.
  void OnFullscreenChanged(bool on);
  /// Desktop: the next language (English, German, English, ...), applied to every text at once.
  void OnClickedLanguage();
  /// Desktop: ends the game (it saves on the way out).
  void OnClickedQuit();
  /// Opens the consent window, when there is one to open.
  void OnClickedPrivacyPolicy();

  /// A switch was flipped since the window opened.
  bool HasSettingsChanged() const { return m_settingsChanged; }

  /// What opens the consent window from the privacy-policy button; empty (the default): the
  /// button stays hidden. Takes effect at the window's next opening.
  static void SetPrivacyPolicyHandler(std::function<void()> handler);
  /// "version " + `version` + " debug" for a development build, else " release".
  static std::string VersionText(std::string_view version, bool developmentBuild);
  /// The language after `language` in the switch's round.
  static helperkit::LocalizationLanguage NextLanguage(helperkit::LocalizationLanguage language);
  /// Puts the player's saved desktop preferences into effect: the language, and interstitials when
  /// the player switched them on (a run asked for them, `--ads`, keeps them either way). Called
  /// once when the game UI starts.
  static void ApplySavedPreferences();
  /// The desktop has the extra switches (a phone has the system's own).
  static bool IsDesktop();

  // ---- Authored ----
  engine::Ref<engine::Toggle> m_toggleVibration;
  engine::Ref<engine::Toggle> m_toggleSFX;
  engine::Ref<engine::Toggle> m_toggleMusic;
  /// Overlays that mark each switch as off (their Image's alpha: 0 on, 1 off).
  engine::Ref<engine::GameObject> m_objVibration;
  engine::Ref<engine::GameObject> m_objSFX;
  engine::Ref<engine::GameObject> m_objMusic;
  /// Optional.
  engine::Ref<engine::Button> m_buttonClose;
  engine::Ref<engine::Button> m_buttonPrivacyPolicy;
  /// Optional.
  engine::Ref<engine::Text> m_versionText;
  /// Desktop rows, hidden elsewhere; each optional.
  std::vector<engine::Ref<engine::GameObject>> m_desktopObjects;
  engine::Ref<engine::Button> m_buttonLanguage;
  engine::Ref<engine::Text> m_textLanguage;
  engine::Ref<engine::Toggle> m_toggleInterstitials;
  engine::Ref<engine::GameObject> m_objInterstitials;
  engine::Ref<engine::Toggle> m_toggleFullscreen;
  engine::Ref<engine::GameObject> m_objFullscreen;
  engine::Ref<engine::Button> m_buttonQuit;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static void SetOverlay(const engine::Ref<engine::GameObject>& overlay, bool on);
  static void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on);
  /// A switch of the save data's settings: its sound, the saved field, the change mark, the
  /// overlay.
  void OnSavedSwitchChanged(bool Settings::*field, const engine::Ref<engine::GameObject>& overlay, bool on);
  void ShowLanguage();
  void PlayToggleSound() const;

  bool m_settingsChanged = false;
};

}  // namespace game
