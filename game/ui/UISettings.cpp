/*
 * Runs the settings window, which shows the current settings on opening and applies each change as
 * it is made. Awake connects the controls to their handlers, and OnEnable fills them in without
 * triggering those handlers. Changes take two paths: sound effects, music and vibration go into
 * the live save data and are written to file in OnDisable, while language and interstitials are
 * stored as player preferences at once and put back into effect by ApplySavedPreferences. OnEnable
 * takes a pause and OnDisable returns it, so the two must stay paired.
 */
#include "game/ui/UISettings.h"

#include "ads/VantrelSDK.h"
#include "engine/content/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/BackKey.h"
#include "helper_kit/LocalizationSystem.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(UISettings) {
  type.Field("m_toggleVibration", &UISettings::m_toggleVibration);
  type.Field("m_toggleSFX", &UISettings::m_toggleSFX);
  type.Field("m_toggleMusic", &UISettings::m_toggleMusic);
  type.Field("m_objVibration", &UISettings::m_objVibration);
  type.Field("m_objSFX", &UISettings::m_objSFX);
  type.Field("m_objMusic", &UISettings::m_objMusic);
  type.Field("m_buttonClose", &UISettings::m_buttonClose);
  type.Field("m_buttonPrivacyPolicy", &UISettings::m_buttonPrivacyPolicy);
  type.Field("m_versionText", &UISettings::m_versionText);
  type.Field("m_desktopObjects", &UISettings::m_desktopObjects);
  type.Field("m_buttonLanguage", &UISettings::m_buttonLanguage);
  type.Field("m_textLanguage", &UISettings::m_textLanguage);
  type.Field("m_toggleInterstitials", &UISettings::m_toggleInterstitials);
  type.Field("m_objInterstitials", &UISettings::m_objInterstitials);
  type.Field("m_toggleFullscreen", &UISettings::m_toggleFullscreen);
  type.Field("m_objFullscreen", &UISettings::m_objFullscreen);
  type.Field("m_buttonQuit", &UISettings::m_buttonQuit);
}

namespace {

// A local static is built on first use, so the handler can be set before any settings window
// exists and does not depend on the order in which globals are initialised.
std::function<void()>& UISettingsPrivacyPolicyHandler() {
  static std::function<void()> handler;
  return handler;
}

// Points into the live save data, so a write through it changes the settings in memory at once;
// reaching the file still takes a Save. Null without a save manager.
Settings* UISettingsSaved() {
  SaveDataManager* save = GameManager::GetSaveDataManager();
  return save != nullptr ? &save->Data().m_settings : nullptr;
}

// The handler is a pointer to a UISettings method, called on the owner with the new state. An
// unset reference is skipped, so a layout may leave out a switch.
template <typename Handler>
void UISettingsBindToggle(const engine::Ref<engine::Toggle>& ref, UISettings* owner, Handler handler) {
  if (engine::Toggle* toggle = ref.Get()) {
    toggle->OnValueChanged().Add(owner, [owner, handler](bool on) { (owner->*handler)(on); });
  }
}

template <typename Handler>
void UISettingsBindButton(const engine::Ref<engine::Button>& ref, UISettings* owner, Handler handler) {
  if (engine::Button* button = ref.Get()) {
    button->OnClick().Add(owner, [owner, handler] { (owner->*handler)(); });
  }
}

}  // namespace

void UISettings::SetPrivacyPolicyHandler(std::function<void()> handler) {
  UISettingsPrivacyPolicyHandler() = std::move(handler);
}

// For example, "1.2" with a development build gives "version 1.2 debug".
std::string UISettings::VersionText(std::string_view version, bool developmentBuild) {
  std::string text = "version ";
  text += version;
  text += developmentBuild ? " debug" : " release";
  return text;
}

helperkit::LocalizationLanguage UISettings::NextLanguage(helperkit::LocalizationLanguage language) {
  // Adding one and taking the remainder wraps the last language back to number 0. In C++ the
  // remainder of a negative number is zero or negative, so a language number below the valid range
  // could give a negative result; that case falls back to 0.
  const int next =
      (static_cast<int>(language) + 1) % static_cast<int>(helperkit::LocalizationLanguage::Count);
  return static_cast<helperkit::LocalizationLanguage>(next < 0 ? 0 : next);
}

bool UISettings::IsDesktop() {
  // Any platform name other than "android" counts as desktop.
  return engine::Application::Platform() != "android";
}

void UISettings::ApplySavedPreferences() {
  if (!IsDesktop()) {
    return;
  }
  // A missing preference reads as 0, so the language with that number is then set.
  const int language = engine::PlayerPrefs::GetInt(kLanguagePreference, 0);
  // A preferences file edited by hand may hold anything: only a language is taken.
  if (language >= 0 && language < static_cast<int>(helperkit::LocalizationLanguage::Count)) {
    helperkit::LocalizationSystem::SetLanguage(static_cast<helperkit::LocalizationLanguage>(language));
  }
  // Only a stored 1 acts. A 0 or a missing value leaves the SDK's switch as it is instead of
  // turning interstitials off, which keeps them for a run that asked for them.
  if (engine::PlayerPrefs::GetInt(kInterstitialsPreference, 0) == 1) {
    ads::VantrelSDK::SetInterstitialsSwitchedOff(false);
  }
}

void UISettings::Awake() {
  helperkit::UIWindow::Awake();
  SetOutOfBoundsReaction(helperkit::WndOutOfBoundsReaction::Disable);
  UISettingsBindToggle(m_toggleVibration, this, &UISettings::OnVibrationChanged);
  UISettingsBindToggle(m_toggleSFX, this, &UISettings::OnSFXChanged);
  UISettingsBindToggle(m_toggleMusic, this, &UISettings::OnMusicChanged);
  UISettingsBindToggle(m_toggleInterstitials, this, &UISettings::OnInterstitialsChanged);
  UISettingsBindToggle(m_toggleFullscreen, this, &UISettings::OnFullscreenChanged);
  UISettingsBindButton(m_buttonClose, this, &UISettings::OnClickedClose);
  UISettingsBindButton(m_buttonPrivacyPolicy, this, &UISettings::OnClickedPrivacyPolicy);
  UISettingsBindButton(m_buttonLanguage, this, &UISettings::OnClickedLanguage);
  UISettingsBindButton(m_buttonQuit, this, &UISettings::OnClickedQuit);
  // The label follows the language system's own signal, so it is also right when the language is
  // changed from elsewhere; OnClickedLanguage therefore does not refresh it.
  helperkit::LocalizationSystem::OnLanguageChanged().Add(this, [this] { ShowLanguage(); });
}

void UISettings::SetOverlay(const engine::Ref<engine::GameObject>& overlay, bool on) {
  engine::GameObject* object = overlay.Get();
  if (object == nullptr) {
    return;
  }
  // The window's opening animation sets the alpha of every graphic it found from the alpha it
  // captured, so a switched-on overlay is also hidden; the overlay keeps its authored colour
  // (the switch's grey "off" face).
  object->SetActive(!on);
  if (engine::Image* image = object->GetComponent<engine::Image>()) {
    engine::Color color = image->GetColor();
    color.a = on ? 0.0f : 1.0f;
    image->SetColor(color);
  }
}

void UISettings::SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (engine::Toggle* t = toggle.Get()) {
    // A notifying setter would run the change handlers while the window is being filled, playing
    // the switch sound, marking the settings as changed and rewriting preferences.
    t->SetIsOnWithoutNotify(on);
  }
}

void UISettings::OnEnable() {
  helperkit::UIWindow::OnEnable();
  // Starts a fresh count of changes for this opening, so closing without a flip writes no file.
  m_settingsChanged = false;
  const Settings* saved = UISettingsSaved();
  // Without save data the switches show the defaults of Settings.
  const Settings settings = saved != nullptr ? *saved : Settings{};
  SetToggle(m_toggleVibration, settings.vibration);
  SetToggle(m_toggleSFX, settings.sfxOn);
  SetToggle(m_toggleMusic, settings.musicOn);
  SetOverlay(m_objVibration, settings.vibration);
  SetOverlay(m_objSFX, settings.sfxOn);
  SetOverlay(m_objMusic, settings.musicOn);
  if (engine::Text* text = m_versionText.Get()) {
    text->SetText(VersionText(engine::Application::Version(), engine::Application::IsDebugBuild()));
  }
  if (engine::Button* privacy = m_buttonPrivacyPolicy.Get()) {
    // Decided anew on each opening, so a handler set while the window is open shows its button the
    // next time.
    privacy->GetGameObject().SetActive(static_cast<bool>(UISettingsPrivacyPolicyHandler()));
  }
  const bool desktop = IsDesktop();
  for (const engine::Ref<engine::GameObject>& ref : m_desktopObjects) {
    if (engine::GameObject* object = ref.Get()) {
      object->SetActive(desktop);
    }
  }
  // The SDK keeps the opposite sense, "switched off", so the value is inverted for a switch that
  // reads "on".
  const bool interstitials = !ads::VantrelSDK::InterstitialsSwitchedOff();
  SetToggle(m_toggleInterstitials, interstitials);
  SetOverlay(m_objInterstitials, interstitials);
  // Taken from the screen itself, not from a preference, so the switch matches the real mode on
  // opening.
  const bool fullscreen = engine::Screen::IsFullScreen();
  SetToggle(m_toggleFullscreen, fullscreen);
  SetOverlay(m_objFullscreen, fullscreen);
  ShowLanguage();
  // Matched by the Unpause in OnDisable.
  helperkit::TimeScaleManager::Pause();
}

void UISettings::OnDisable() {
  helperkit::UIWindow::OnDisable();
  // The three saved switches are already in memory; this one write covers however many flips were
  // made.
  if (m_settingsChanged) {
    if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
      save->Save();
    }
    m_settingsChanged = false;
  }
  // Outside the condition, because the pause has to be returned whether or not anything was
  // changed or saved.
  helperkit::TimeScaleManager::Unpause();
}

void UISettings::Update() {
  helperkit::UIWindow::Update();
  // The press that opened the window (Escape during play) was taken by the HUD, so it does not
  // close it again in the same frame.
  if (!IsClosing() && helperkit::BackKey::TakePress()) {
    OnClickedClose();
  }
}

void UISettings::PlayToggleSound() const {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySound(kToggleSound);
  }
}

// The pointer to member names the setting to write, which lets the three saved switches share this
// path. The sound is asked for while the field still holds its old value, which matters for the
// sound-effects switch because the audio side reads that field live.
void UISettings::OnSavedSwitchChanged(bool Settings::*field, const engine::Ref<engine::GameObject>& overlay,
                                      bool on) {
  PlayToggleSound();
  if (Settings* settings = UISettingsSaved()) {
    settings->*field = on;
  }
  // Marked even without save data; OnDisable then finds nothing to save and just clears the mark.
  m_settingsChanged = true;
  SetOverlay(overlay, on);
}

void UISettings::OnVibrationChanged(bool on) {
  OnSavedSwitchChanged(&Settings::vibration, m_objVibration, on);
}

void UISettings::OnSFXChanged(bool on) {
  OnSavedSwitchChanged(&Settings::sfxOn, m_objSFX, on);
}

void UISettings::OnMusicChanged(bool on) {
  OnSavedSwitchChanged(&Settings::musicOn, m_objMusic, on);
}

// Neither path saves or unpauses here; that is left to OnDisable.
void UISettings::OnClickedClose() {
  if (helperkit::UIManager* manager = helperkit::UIManager::InstanceBase()) {
    manager->DeactivateUIElement(this);
  } else {
    StartClose(helperkit::FinalAction::DisableSelf);
  }
}

void UISettings::OnInterstitialsChanged(bool on) {
  PlayToggleSound();
  // The SDK takes the inverted value while the preference keeps the direct one: switching on
  // passes false here and stores 1, the value ApplySavedPreferences looks for. It is saved
  // straight away, since m_settingsChanged covers the save data alone.
  ads::VantrelSDK::SetInterstitialsSwitchedOff(!on);
  engine::PlayerPrefs::SetInt(kInterstitialsPreference, on ? 1 : 0);
  engine::PlayerPrefs::Save();
  SetOverlay(m_objInterstitials, on);
}

void UISettings::OnFullscreenChanged(bool on) {
  PlayToggleSound();
  // No preference is written for this switch.
  engine::Screen::SetFullScreen(on);
  SetOverlay(m_objFullscreen, on);
}

void UISettings::OnClickedLanguage() {
  PlayToggleSound();
  const helperkit::LocalizationLanguage next = NextLanguage(helperkit::LocalizationSystem::GetLanguage());
  helperkit::LocalizationSystem::SetLanguage(next);
  // Reads the language back instead of storing the requested one, so the preference records what
  // is really in effect.
  engine::PlayerPrefs::SetInt(kLanguagePreference,
                              static_cast<int>(helperkit::LocalizationSystem::GetLanguage()));
  engine::PlayerPrefs::Save();
}

void UISettings::ShowLanguage() {
  if (engine::Text* text = m_textLanguage.Get()) {
    text->SetText(std::string(
        helperkit::LocalizationSystem::GetLanguageName(helperkit::LocalizationSystem::GetLanguage())));
  }
}

void UISettings::OnClickedQuit() {
  engine::Application::Quit();
}

void UISettings::OnClickedPrivacyPolicy() {
  // The button is hidden when the handler is empty, but the test stays necessary: calling an empty
  // std::function throws, and the handler can be cleared while the window is open.
  if (const std::function<void()>& handler = UISettingsPrivacyPolicyHandler()) {
    handler();
  }
}

}  // namespace game
