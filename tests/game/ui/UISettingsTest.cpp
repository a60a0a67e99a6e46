/*
 * Drives the settings and check-internet windows through their real buttons, toggles and the
 * Escape key inside a running one-level game. The tests then look at the places a choice ends up:
 * the in-memory save data, the save file on disk, the player preferences and the static state of
 * the advertisement, localization and time-scale classes. Windows open and close over several
 * frames, so the tests advance frames before they judge the result. Because preferences and static
 * switches outlast a test, the fixture clears preferences at the start and resets the
 * advertisement switch and the privacy handler at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/VantrelSDK.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "game/UILayer.h"
#include "game/save/SaveDataFile.h"
#include "game/ui/UICheckInternet.h"
#include "game/ui/UISettings.h"
#include "helper_kit/LocalizationData.h"
#include "helper_kit/LocalizationSystem.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIPrivacyPolicy.h"
#include "tests/game/ui/GameScreensTestSupport.h"

namespace {

/// The shipped settings and check-internet windows in a one-level game with the shipped string
/// tables, version "1.2.3".
class UISettingsTest : public pftest::GameScreensTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    pftest::GameScreensTest::ConfigureEngine(config);
    config.version = "1.2.3";
  }
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    // Runs before the game starts, so a language or advertisement choice stored by an earlier test
    // cannot change the windows under test.
    engine::PlayerPrefs::DeleteAll();
    auto* strings = engine::GameObject::Create("Localization")->AddComponent<helperkit::LocalizationSystem>();
    strings->m_englishData = GetEngine().Assets()->Load<helperkit::LocalizationData>("localization/english");
    strings->m_germanData = GetEngine().Assets()->Load<helperkit::LocalizationData>("localization/german");
    // Comes after both tables are assigned and before the game opens a window, so the texts are
    // looked up in filled tables.
    strings->Init();
    // One level with default values. No consent window prefab is set here, which is why the
    // privacy button stays hidden until a test installs a handler.
    StartGame({{}}, [this](game::GameUIManager& ui) {
      ui.m_settingsPrefab = Template("ui/settings");
      ui.m_checkInternetPrefab = Template("ui/check_internet");
    });
  }
  // Both settings are static and would carry over into the next test. The handler must also go
  // because a test may have it capture one of its own local variables by reference.
  void TearDown() override {
    ads::VantrelSDK::SetInterstitialsSwitchedOff(false);
    game::UISettings::SetPrivacyPolicyHandler({});
    pftest::GameScreensTest::TearDown();
  }

  // The 20 frames let the opening animation finish, so a following press reaches a settled window.
  // The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns
  // a value.
  game::UISettings* OpenSettings() {
    auto* settings = dynamic_cast<game::UISettings*>(Ui().ShowSettings());
    EXPECT_NE(settings, nullptr);
    Frames(20);
    return settings;
  }
  /// Closes through the window's close button and lets the closing animation end.
  void Close(game::UISettings& settings) {
    settings.m_buttonClose->Press();
    Frames(30);
  }
  bool SaveFileExists() { return std::filesystem::exists(Save().FilePath()); }
  // Reads the file back from disk, so a comparison with it proves what was written and not just
  // what is in memory.
  game::Settings SavedSettings() { return game::SaveDataFile::Load(Save().FilePath()).data.m_settings; }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->GetText(); }
  // The path is relative to the window's own transform, as in "Rows/Sound/Caption". A wrong path
  // records a failure and yields an empty string, so the test goes on.
  static std::string TextAt(helperkit::UIElement& window, const std::string& path) {
    engine::Transform* found = window.GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? found->GetGameObject().GetComponent<engine::Text>()->GetText() : "";
  }
};

TEST_F(UISettingsTest, ItSavesOnCloseExactlyWhenASwitchWasFlipped) {
  using Flip = engine::Ref<engine::Toggle> game::UISettings::*;
  struct Case {
    const char* name;
    std::vector<Flip> flips;
    bool saved;
    game::Settings expected;
  };
  // Pointers to members let the table name the switches before a window exists; they are applied
  // to the window opened for the case.
  const Flip sfx = &game::UISettings::m_toggleSFX;
  const Flip music = &game::UISettings::m_toggleMusic;
  const Flip vibration = &game::UISettings::m_toggleVibration;
  // The expected values list sound, music and vibration in that order. The last row ends on the
  // defaults and still expects a save: a flip counts as a change even when a second one undoes it.
  const std::vector<Case> cases = {
      {"nothing touched", {}, false, {}},
      {"sound off", {sfx}, true, {false, true, true, 0}},
      {"music off", {music}, true, {true, false, true, 0}},
      {"vibration off", {vibration}, true, {true, true, false, 0}},
      {"sound off and on again", {sfx, sfx}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Defaults and a missing file are restored before the window opens, so a file found after
    // closing can come from this case alone.
    Save().Data().m_settings = game::Settings{};
    std::filesystem::remove(Save().FilePath());
    game::UISettings* settings = OpenSettings();
    for (Flip flip : c.flips) {
      engine::Toggle& toggle = *(settings->*flip).Get();
      toggle.SetIsOn(!toggle.IsOn());
    }
    // In effect at once, before any save.
    EXPECT_EQ(Save().Data().m_settings, c.expected);
    EXPECT_EQ(Save().IsSfxOn(), c.expected.sfxOn);
    // Flipping changes the live settings but writes nothing; the write belongs to closing.
    EXPECT_FALSE(SaveFileExists());
    Close(*settings);
    // Confirms that closing has finished before the file is judged. Otherwise "no file" might just
    // mean "not yet".
    ASSERT_FALSE(settings->GetGameObject().IsActiveSelf());
    EXPECT_EQ(SaveFileExists(), c.saved);
    if (c.saved) {
      EXPECT_EQ(SavedSettings(), c.expected);
    }
  }
}

TEST_F(UISettingsTest, ItShowsTheSavedSwitchesTheVersionAndPausesWhileOpen) {
  // Set before the window opens, since the test expects the toggles to take their positions from
  // the save data on opening. Music is the one switch that is off.
  Save().Data().m_settings = game::Settings{true, false, true, 0};
  game::UISettings* settings = OpenSettings();
  EXPECT_TRUE(helperkit::TimeScaleManager::IsPaused());
  EXPECT_TRUE(settings->m_toggleSFX->IsOn());
  EXPECT_FALSE(settings->m_toggleMusic->IsOn());
  // The grey "off" face covers exactly the switches that are off.
  EXPECT_FALSE(settings->m_objSFX->IsActiveSelf());
  EXPECT_TRUE(settings->m_objMusic->IsActiveSelf());
  EXPECT_EQ(TextOf(settings->m_versionText), "version 1.2.3 release");
  // Hidden because this game has neither a privacy handler nor a consent window prefab.
  EXPECT_FALSE(settings->m_buttonPrivacyPolicy->GetGameObject().IsActiveSelf());
  settings->m_toggleMusic->SetIsOn(true);
  // Checked without advancing a frame: the face follows the toggle within the same call.
  EXPECT_FALSE(settings->m_objMusic->IsActiveSelf());
  Close(*settings);
  EXPECT_FALSE(helperkit::TimeScaleManager::IsPaused());
}

TEST_F(UISettingsTest, TheLevelsHintsHideWhileAWindowIsOpen) {
  engine::Transform* hints = Hud().GetTransform().Find("ParentOfAll/Menu/Hints");
  ASSERT_NE(hints, nullptr);
  // Gives the HUD frames to settle, so the hints are known to be visible before the window hides
  // them.
  Frames(2);
  EXPECT_TRUE(hints->GetGameObject().IsActiveSelf());
  game::UISettings* settings = OpenSettings();
  EXPECT_FALSE(hints->GetGameObject().IsActiveSelf()) << "the aiming hint would read through the window";
  Close(*settings);
  EXPECT_TRUE(hints->GetGameObject().IsActiveSelf());
}

TEST_F(UISettingsTest, ThePrivacyButtonShowsAndOpensOnceAConsentWindowIsWiredIn) {
  int opened = 0;
  // Installed before the window opens, because the button's visibility is checked right after
  // opening.
  game::UISettings::SetPrivacyPolicyHandler([&opened] { ++opened; });
  game::UISettings* settings = OpenSettings();
  ASSERT_TRUE(settings->m_buttonPrivacyPolicy->GetGameObject().IsActiveSelf());
  settings->m_buttonPrivacyPolicy->Press();
  EXPECT_EQ(opened, 1);
}

/// The same game with the shipped consent window wired in.
class UISettingsWithConsentTest : public UISettingsTest {
 protected:
  // Calls the setup of GameScreensTest directly and skips that of UISettingsTest, which would
  // start a game without the consent prefab. As a result there is no localization system and no
  // check-internet prefab here. The inherited TearDown still applies.
  void SetUp() override {
    pftest::GameScreensTest::SetUp();
    engine::PlayerPrefs::DeleteAll();
    StartGame({{}}, [this](game::GameUIManager& ui) {
      ui.m_settingsPrefab = Template("ui/settings");
      ui.m_privacyPolicyPrefab = Template("ui/privacy_policy");
    });
  }
};

TEST_F(UISettingsWithConsentTest, ThePrivacyButtonReopensTheConsentWindowOnItsDataSettings) {
  game::UISettings* settings = OpenSettings();
  ASSERT_TRUE(settings->m_buttonPrivacyPolicy->GetGameObject().IsActiveSelf());
  settings->m_buttonPrivacyPolicy->Press();
  Frames(5);
  auto* consent = dynamic_cast<helperkit::UIPrivacyPolicy*>(Ui().GetUIElement("Wnd_PrivacyPolicy"));
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->IsActiveAndEnabled());
  // No handler is installed, so the press must open the prefab's window, and on the data settings
  // page in particular.
  EXPECT_EQ(consent->GetState(), helperkit::PrivacyPolicyState::DataSettingsManager);
}

TEST_F(UISettingsTest, EscapeDuringPlayOpensTheSettingsAndEscapeAgainClosesThem) {
  // Both states run in one game: the second pass starts from the window the first pass closed, so
  // it also covers reopening.
  for (game::LevelState state : {game::LevelState::WaitingToStart, game::LevelState::Playing}) {
    SCOPED_TRACE(engine::EnumName(state));
    if (state == game::LevelState::Playing) {
      Level().StartGameplay();
      Frame();
    }
    PressKey(engine::KeyCode::Escape);
    // Looked up right after the key press, so a window that opened and closed on the same press
    // would be caught here.
    auto* settings = dynamic_cast<game::UISettings*>(Ui().GetUIElement("Wnd_Settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsActiveAndEnabled()) << "the opening press does not close it again";
    EXPECT_TRUE(helperkit::TimeScaleManager::IsPaused());
    // Lets the opening finish before the second press; the longer wait afterwards covers the
    // closing animation.
    Frames(20);
    PressKey(engine::KeyCode::Escape);
    Frames(30);
    EXPECT_FALSE(settings->GetGameObject().IsActiveSelf()) << "the closing press does not open it again";
    EXPECT_FALSE(helperkit::TimeScaleManager::IsPaused());
  }
}

TEST_F(UISettingsTest, EscapeOverAnotherWindowDoesNotOpenTheSettings) {
  ASSERT_NE(Ui().ShowCheckInternetWindow(), nullptr);
  Frames(20);
  PressKey(engine::KeyCode::Escape);
  // Expects that no settings window exists at all, which is stricter than finding one that is
  // hidden.
  EXPECT_EQ(Ui().GetUIElement("Wnd_Settings"), nullptr);
}

TEST_F(UISettingsTest, TheLanguageButtonReTextsEveryOpenWindowAtOnceAndIsRemembered) {
  // Opened before the settings, so a second window is already showing when the language changes.
  helperkit::UIElement* check = Ui().ShowCheckInternetWindow();
  game::UISettings* settings = OpenSettings();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(TextAt(*settings, "Title"), "SETTINGS");
  EXPECT_EQ(TextOf(settings->m_textLanguage), "English");

  // The texts below are read with no frame in between, so the button must update the open windows
  // within the press itself.
  settings->m_buttonLanguage->Press();
  EXPECT_EQ(helperkit::LocalizationSystem::GetLanguage(), helperkit::LocalizationLanguage::German);
  EXPECT_EQ(TextAt(*settings, "Title"), "EINSTELLUNGEN");
  EXPECT_EQ(TextAt(*settings, "Rows/Sound/Caption"), "Ton");
  EXPECT_EQ(TextOf(settings->m_textLanguage), "Deutsch");
  EXPECT_EQ(TextAt(*check, "Check/Label"), "Erneut prüfen");
  // German is stored as 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::UISettings::kLanguagePreference), 1);

  // A window opened later comes up in the new language too.
  Close(*settings);
  settings = OpenSettings();
  EXPECT_EQ(TextAt(*settings, "Rows/Music/Caption"), "Musik");

  // With two languages the button works as a cycle: a second press leads from German back to
  // English.
  settings->m_buttonLanguage->Press();
  EXPECT_EQ(TextAt(*settings, "Title"), "SETTINGS");
  EXPECT_EQ(TextAt(*check, "Check/Label"), "Check again");
}

TEST_F(UISettingsTest, TheDesktopSwitchesActAtOnceAndTheInterstitialsAreRemembered) {
  // Set before opening so that the toggle starts off. The toggle is the inverse of this flag: on
  // means the interstitials are not switched off.
  ads::VantrelSDK::SetInterstitialsSwitchedOff(true);  // the desktop's default
  game::UISettings* settings = OpenSettings();
  EXPECT_TRUE(settings->m_buttonQuit->GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(settings->m_toggleInterstitials->IsOn());
  settings->m_toggleInterstitials->SetIsOn(true);
  EXPECT_FALSE(ads::VantrelSDK::InterstitialsSwitchedOff());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::UISettings::kInterstitialsPreference), 1);
  EXPECT_FALSE(settings->HasSettingsChanged()) << "preferences, not the save file";

  EXPECT_FALSE(engine::Screen::IsFullScreen());
  settings->m_toggleFullscreen->SetIsOn(true);
  EXPECT_TRUE(engine::Screen::IsFullScreen());
  bool fullscreen = false;
  // The call reports whether a request was pending and writes the wanted mode to its argument, so
  // both are checked. The argument starts as false so that a true must come from the call.
  EXPECT_TRUE(engine::Screen::TakeFullScreenRequest(fullscreen));
  EXPECT_TRUE(fullscreen);

  // The next run starts with them off again and takes the player's choice from the preferences.
  ads::VantrelSDK::SetInterstitialsSwitchedOff(true);
  // Stands in for a program start: the flag was just forced back, so the stored 1 is what turns
  // the interstitials on again.
  game::UISettings::ApplySavedPreferences();
  EXPECT_FALSE(ads::VantrelSDK::InterstitialsSwitchedOff());

  settings->m_buttonQuit->Press();
  // Pressing quit raises a request on the engine; the process keeps running and the fixture tears
  // down normally.
  EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(UISettingsTest, ABadSavedLanguageIsIgnored) {
  // The values lie on both sides of the valid range: -1 is below it, 2 is the first past German's
  // 1, and 99 is far outside. English, the language in use at the start, must remain.
  for (int saved : {-1, 2, 99}) {
    engine::PlayerPrefs::SetInt(game::UISettings::kLanguagePreference, saved);
    game::UISettings::ApplySavedPreferences();
    EXPECT_EQ(helperkit::LocalizationSystem::GetLanguage(), helperkit::LocalizationLanguage::English)
        << saved;
  }
}

TEST_F(UISettingsTest, TheCheckInternetWindowOpensOnALoadOfflineAndItsButtonClosesItOnceOnline) {
  // Cut before the level load, because the load is what makes the window appear.
  GetEngine().SetNetworkReachable(false);
  Hud().OnClickedShowMenu();  // any level load; the show-menu button of a release level reloads it
  Frames(20);
  auto* check = dynamic_cast<game::UICheckInternet*>(Ui().GetUIElement("Wnd_CheckInternet"));
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->IsActiveAndEnabled());
  EXPECT_EQ(check->GetLayer(), static_cast<int>(game::UILayer::MessageBox));
  // The popup count is checked along with the window, since a wrong count would outlive the
  // window; it must return to 0 after closing.
  EXPECT_EQ(Ui().PopupWindowCount(), 1);

  check->m_buttonCheck->Press();  // still offline: it stays
  Frames(30);
  EXPECT_TRUE(check->IsActiveAndEnabled());

  // Restoring the network does not close the window here; the button has to be pressed again to
  // repeat the check.
  GetEngine().SetNetworkReachable(true);
  check->m_buttonCheck->Press();
  Frames(30);
  EXPECT_FALSE(check->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Ui().PopupWindowCount(), 0);

  // Repeats the load that opened the window earlier, so the network state is the difference
  // between the two outcomes.
  Hud().OnClickedShowMenu();  // online now: no window
  Frames(5);
  EXPECT_FALSE(check->GetGameObject().IsActiveSelf());
}

}  // namespace
