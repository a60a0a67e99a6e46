/*
 * Plays the consent window and its banner through a UI manager and checks what ends up in the
 * consent store. A test fills an in-memory store, starts the manager, presses buttons and toggles
 * by their path below the window, then compares the page shown, the stored consents, the banner,
 * the sounds or the opened links. The store is written by buttons, not by toggles, so the page and
 * the store can differ in between. Tests that run several cases destroy the manager after each and
 * build a new canvas.
 */
#include "helper_kit/ui/UIPrivacyPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Text.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/ui/UIHyperLinkButton.h"
#include "helper_kit/ui/UIPrivacyPolicyBanner.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

/// An audio manager that only remembers what it was asked to play.
class ConsentTestAudio final : public helperkit::BaseAudioManager2D {
  PF_COMPONENT(ConsentTestAudio, helperkit::BaseAudioManager2D)

 public:
  // Copies the text, since what a string_view points at need not outlive the call.
  void PlaySound(std::string_view soundId) override { played.emplace_back(soundId); }
  int Count(const std::string& soundId) const {
    return static_cast<int>(std::count(played.begin(), played.end(), soundId));
  }
  std::vector<std::string> played;
};
PF_DEFINE_COMPONENT(ConsentTestAudio) {}

/// The shipped consent window and banner (content/ui/privacy_policy, privacy_policy_banner)
/// through a UI manager on the game's 1280 x 720 canvas, with a consent store in memory.
class UIPrivacyPolicyTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    // Comes before the loads below, which read from the shipped content.
    m_opener = &UseShippedContent();
    m_audio = engine::GameObject::Create("Audio")->AddComponent<ConsentTestAudio>();
    Manager().m_privacyPolicyPrefab = GetEngine().Assets()->Load<engine::Template>("ui/privacy_policy");
    Manager().m_privacyPolicyBannerPrefab =
        GetEngine().Assets()->Load<engine::Template>("ui/privacy_policy_banner");
  }
  /// Starts the UI manager, which opens the window when a consent is missing.
  void Start() {
    InitManager(&m_store);
    RunFrames(1);
  }
  helperkit::UIPrivacyPolicy* Window() {
    return static_cast<helperkit::UIPrivacyPolicy*>(Manager().GetUIElement("Wnd_PrivacyPolicy"));
  }
  helperkit::UIPrivacyPolicyBanner* Banner() {
    return static_cast<helperkit::UIPrivacyPolicyBanner*>(Manager().GetUIElement("PrivacyPolicyBanner"));
  }
  bool BannerShown() { return Banner() != nullptr && Banner()->m_bannerObjToEnable->IsActiveSelf(); }
  bool WindowOpen() {
    // A window that is still closing counts as closed here, even while it is active.
    return Window() != nullptr && Window()->IsActiveAndEnabled() && !Window()->IsClosing();
  }
  /// The object at `path` below the window.
  engine::GameObject* Find(const std::string& path) {
    engine::Transform* found = Window()->GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
  }
  /// Presses the button at `path` of the page on show (a hidden page's buttons cannot be pressed).
  void Press(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    // OnClick().Invoke() fires the handlers without asking whether the button is visible, so this
    // check is what keeps a route to the pages a player could see.
    ASSERT_TRUE(object->IsActiveInHierarchy()) << path << " is not on the page shown";
    object->GetComponent<engine::Button>()->OnClick().Invoke();
    RunFrames(1);
  }
  /// The toggle of the data-settings row `name` (its page must be on show).
  engine::Toggle& Toggle(const std::string& name) {
    engine::Toggle* toggle = Find("Pages/DataSettings/" + name + "/Toggle")->GetComponent<engine::Toggle>();
    EXPECT_NE(toggle, nullptr);
    return *toggle;
  }

  pftest::UiTestConsentStore m_store;
  engine::RecordingUrlOpener* m_opener = nullptr;
  ConsentTestAudio* m_audio = nullptr;
};

TEST_F(UIPrivacyPolicyTest, EveryRouteThroughThePagesEndsWithTheConsentsItShowed) {
  using State = helperkit::PrivacyPolicyState;
  struct Step {
    // A button to press ("Pages/..."), or a toggle to switch on ("+Advertising") or off.
    std::string action;
    State pageAfter;  // Invalid: the window has closed
  };
  // The two flags are the consents the store must hold once the steps are done.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool advertising;
    bool analytics;
  };
  // Accept on the settings page closes the window only with both toggles on; otherwise the warning
  // comes first. In the last route nothing is chosen, so Accept warns; Back returns to the
  // settings; with advertising alone on, Accept warns again; Continue then closes with advertising
  // true and analytics false.
  const std::vector<Case> cases = {
      {"accept all at once", {{"Pages/Welcome/AcceptAll", State::Invalid}}, true, true},
      {"read how the data is used, then accept all",
       {{"Pages/Welcome/HowWeUse", State::HowWeUseYourData}, {"Pages/HowWeUse/AcceptAll", State::Invalid}},
       true,
       true},
      {"choose both",
       {{"Pages/Welcome/Manage", State::DataSettingsManager},
        {"+Advertising", State::DataSettingsManager},
        {"+Analytics", State::DataSettingsManager},
        {"Pages/DataSettings/Accept", State::Invalid}},
       true,
       true},
      {"analytics only: warned, then continue",
       {{"Pages/Welcome/Manage", State::DataSettingsManager},
        {"+Analytics", State::DataSettingsManager},
        {"Pages/DataSettings/Accept", State::DataSettingsWarning},
        {"Pages/Warning/Continue", State::Invalid}},
       false,
       true},
      {"nothing: warned, then accept all from the warning",
       {{"Pages/Welcome/Manage", State::DataSettingsManager},
        {"Pages/DataSettings/Accept", State::DataSettingsWarning},
        {"Pages/Warning/AcceptAll", State::Invalid}},
       true,
       true},
      {"warned, back to the settings, choose advertising",
       {{"Pages/HowWeUse/Manage", State::DataSettingsManager},
        {"Pages/DataSettings/Accept", State::DataSettingsWarning},
        {"Pages/Warning/Back", State::DataSettingsManager},
        {"+Advertising", State::DataSettingsManager},
        {"Pages/DataSettings/Accept", State::DataSettingsWarning},
        {"Pages/Warning/Continue", State::Invalid}},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store before Start, or the consents of the round before could keep the window from
    // opening.
    m_store = pftest::UiTestConsentStore();
    Start();
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Window()->GetState(), State::Welcome);
    // Only the page on show is active.
    EXPECT_TRUE(Find("Pages/Welcome")->IsActiveSelf());
    EXPECT_FALSE(Find("Pages/DataSettings")->IsActiveSelf());
    for (const Step& step : c.steps) {
      // The last route begins with a button that is not on the first page, so its page is reached
      // from Welcome beforehand.
      if (step.action == "Pages/HowWeUse/Manage") {
        Press("Pages/Welcome/HowWeUse");
      }
      // A leading plus marks a toggle: "+Analytics" becomes the row name Analytics. Switching it
      // does not change the page.
      if (step.action[0] == '+') {
        Toggle(step.action.substr(1)).SetIsOn(true);
      } else {
        Press(step.action);
      }
      // Invalid stands for no page: the window must be closed, and its state is not asked.
      if (step.pageAfter == State::Invalid) {
        EXPECT_FALSE(WindowOpen()) << step.action;
      } else {
        ASSERT_TRUE(WindowOpen()) << step.action;
        EXPECT_EQ(Window()->GetState(), step.pageAfter) << step.action;
      }
    }
    EXPECT_EQ(m_store.advertising, c.advertising);
    EXPECT_EQ(m_store.analytics, c.analytics);
    EXPECT_TRUE(m_store.seen);
    // Gives the closing window and the manager time to finish, as the step and the banner follow
    // over later frames.
    RunFrames(30);
    EXPECT_TRUE(Manager().IsPrivacyPolicyDone());
    // The banner stays as the way back to the settings unless both consents were given.
    EXPECT_EQ(BannerShown(), !(c.advertising && c.analytics));
    // A fresh manager for the next case.
    engine::Destroy(&Manager().GetGameObject());
    RunFrames(1);
    MakeCanvas();
    // The prefabs are fields of the manager, so the new one needs them set again.
    Manager().m_privacyPolicyPrefab = GetEngine().Assets()->Load<engine::Template>("ui/privacy_policy");
    Manager().m_privacyPolicyBannerPrefab =
        GetEngine().Assets()->Load<engine::Template>("ui/privacy_policy_banner");
  }
}

TEST_F(UIPrivacyPolicyTest, TheTogglesShowTheStoredChoicesAndSoundOnlyWhenThePlayerSwitchesThem) {
  // Advertising is still missing, which is enough for the window to open.
  m_store.analytics = true;
  Start();
  ASSERT_TRUE(WindowOpen());
  Press("Pages/Welcome/Manage");
  EXPECT_FALSE(Toggle("Advertising").IsOn());
  EXPECT_TRUE(Toggle("Analytics").IsOn());
  EXPECT_EQ(m_audio->Count("toggle"), 0);  // set from the store without a sound
  // SetIsOn plays the part of the player's switch here, so one sound is due.
  Toggle("Advertising").SetIsOn(true);
  EXPECT_EQ(m_audio->Count("toggle"), 1);
  EXPECT_FALSE(m_store.advertising);  // nothing stored before a button says so
}

TEST_F(UIPrivacyPolicyTest, TheLinksOpenTheirPagesThroughTheUrlOpener) {
  Start();
  ASSERT_TRUE(WindowOpen());
  Press("Pages/Welcome/HowWeUse");
  const auto& links = Window()->GetLinkButtons();
  // There is one button per configured link, in the same order, which the comparison by index
  // below relies on.
  ASSERT_EQ(links.size(), Window()->m_privacyPolicyLinks.size());
  ASSERT_GE(links.size(), 1u);
  for (size_t i = 0; i < links.size(); ++i) {
    helperkit::UIHyperLinkButton* link = links[i].Get();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetTransform().GetParent(), &Find("Pages/HowWeUse/Links")->GetTransform());
    ASSERT_NE(link->GetComponentInChildren<engine::Text>(), nullptr);
    EXPECT_EQ(link->GetComponentInChildren<engine::Text>()->GetText(),
              Window()->m_privacyPolicyLinks[i].text);
    ASSERT_NE(link->m_button.Get(), nullptr);
    link->m_button->OnClick().Invoke();
  }
  // One opened address per press.
  ASSERT_EQ(m_opener->Opened().size(), links.size());
  EXPECT_EQ(m_opener->Opened()[0], Window()->m_privacyPolicyLinks[0].url);

  // An address the opener refuses is not opened, and says so.
  links[0]->m_URL = "file:///etc/passwd";
  links[0]->OnClicked();
  // An unchanged count means the refused address was not recorded as opened.
  EXPECT_EQ(m_opener->Opened().size(), links.size());
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "link not opened: file:///etc/passwd"));
}

TEST_F(UIPrivacyPolicyTest, AGivenConsentIsWithdrawnFromTheDataSettingsPageInOneCall) {
  // With both consents in the store the step ends at once, so the window is not open when the
  // settings are asked for.
  m_store.advertising = m_store.analytics = m_store.seen = true;
  Start();
  EXPECT_TRUE(Manager().IsPrivacyPolicyDone());
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(BannerShown());

  // What the settings window's privacy button calls.
  helperkit::UIPrivacyPolicy* window = helperkit::UIPrivacyPolicy::OpenDataSettings();
  ASSERT_NE(window, nullptr);
  RunFrames(1);
  ASSERT_TRUE(WindowOpen());
  EXPECT_EQ(window->GetState(), helperkit::PrivacyPolicyState::DataSettingsManager);
  EXPECT_TRUE(Toggle("Advertising").IsOn());
  EXPECT_TRUE(Toggle("Analytics").IsOn());
  Toggle("Analytics").SetIsOn(false);
  Press("Pages/DataSettings/Accept");
  // Accept has stored the withdrawal already, before the warning is answered.
  EXPECT_FALSE(m_store.analytics);
  EXPECT_TRUE(m_store.advertising);
  EXPECT_EQ(window->GetState(), helperkit::PrivacyPolicyState::DataSettingsWarning);
  Press("Pages/Warning/Continue");
  RunFrames(30);
  EXPECT_FALSE(WindowOpen());
  // The banner now offers the settings again, and opens them with the stored choices.
  EXPECT_TRUE(BannerShown());
  Banner()->m_buttonOpenPrivacyPolicy->OnClick().Invoke();
  RunFrames(1);
  ASSERT_TRUE(WindowOpen());
  EXPECT_EQ(Window()->GetState(), helperkit::PrivacyPolicyState::DataSettingsManager);
  EXPECT_TRUE(Toggle("Advertising").IsOn());
  EXPECT_FALSE(Toggle("Analytics").IsOn());
}

TEST_F(UIPrivacyPolicyTest, DismissingASingleStateWindowDeclinesUnlessItSaysClosingAccepts) {
  struct Case {
    const char* name;
    bool closingAccepts;
    bool accept;
    bool expected;
  };
  // Closing declines, closing accepts when the flag says so, and the accept button accepts even
  // with the flag off.
  const std::vector<Case> cases = {
      {"closed", false, false, false},
      {"closed, the text says closing accepts", true, false, true},
      {"accepted", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_store = pftest::UiTestConsentStore();
    // This window has a name of its own, so Window() and the path helpers would not find it; it is
    // fetched by that name below.
    Manager().m_privacyPolicyPrefab = ElementTemplate<helperkit::UIPrivacyPolicy>(
        "Wnd_SinglePolicy", [&](engine::GameObject&, helperkit::UIPrivacyPolicy& p) {
          p.m_singleState = true;
          p.m_closingAccepts = c.closingAccepts;
        });
    InitManager(&m_store);
    auto* window = static_cast<helperkit::UIPrivacyPolicy*>(Manager().GetUIElement("Wnd_SinglePolicy"));
    ASSERT_NE(window, nullptr);
    // The window itself counts both consents as given from the start, although the store lacks at
    // least one, or the window would not have opened. The click decides what is stored, which is
    // why closing can still end in false.
    EXPECT_TRUE(window->HasAllConsents());
    c.accept ? window->OnClickedAccept() : window->OnClickedClose();
    EXPECT_EQ(m_store.advertising, c.expected);
    EXPECT_EQ(m_store.analytics, c.expected);
    // The window counts as seen after declining too, not just after accepting.
    EXPECT_TRUE(m_store.seen);
    engine::Destroy(&Manager().GetGameObject());
    RunFrames(1);
    // The next round sets its own template on the manager made here.
    MakeCanvas();
  }
}

}  // namespace
