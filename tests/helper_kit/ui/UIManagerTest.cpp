/*
 * Tests the UI manager: the order of elements by layer, lookup by template name, removal, input
 * blocking, pop-up counting with the dimming background, and the consent step at start-up. A test
 * sets the prefabs it needs on the manager, calls InitManager, adds elements and then reads the
 * child order, counts, log or button states. Elements are mostly held as plain pointers, so a test
 * stops using one once a frame has run after its removal. Two fixtures share the base class: one
 * without a consent window, one with a consent store in memory.
 */
#include "helper_kit/ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "helper_kit/ui/UIEmptyElement.h"
#include "helper_kit/ui/UIPrivacyPolicy.h"
#include "helper_kit/ui/UIPrivacyPolicyBanner.h"
#include "helper_kit/ui/UIWindow.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

using pftest::kUiDefault;
using pftest::kUiMessageBox;
using pftest::kUiPopup;

/// A UI manager initialised with the game's layers and no consent window, and templates "A",
/// "B", "C" (plain elements) and "Wnd" (a window without animation).
class UIManagerTest : public pftest::UiTest {
 protected:
  // InitManager is left to each test, because some set the background prefab or the safe area on
  // the manager before it.
  void SetUp() override {
    pftest::UiTest::SetUp();
    m_a = ElementTemplate<helperkit::UIElement>("A");
    m_b = ElementTemplate<helperkit::UIElement>("B");
    m_c = ElementTemplate<helperkit::UIElement>("C");
    m_window = ElementTemplate<helperkit::UIWindow>("Wnd");
    m_background = ElementTemplate<helperkit::UIEmptyElement>("BlackBackground");
  }
  // The layer comes before the block flag here, but after it in the manager's own call.
  helperkit::UIElement* Add(const std::shared_ptr<engine::Template>& t, int layer, bool block = false,
                            helperkit::UILifeTime life = helperkit::UILifeTime::Permanent) {
    return Manager().AddUIElement(t.get(), life, block, layer);
  }

  std::shared_ptr<engine::Template> m_a, m_b, m_c, m_window, m_background;
};

TEST_F(UIManagerTest, ChildrenAreGroupedByLayerAndTheNewestIsOnTopOfItsLayer) {
  InitManager();
  // Without a policy prefab the manager only warns and counts the consent step as done.
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "No privacy policy prefab assigned!"));
  EXPECT_TRUE(Manager().IsPrivacyPolicyDone());
  // Child 0 is the object named Existing, which was there before, so elements start at 1.
  EXPECT_EQ(Manager().GetStartChildIndex(), 1);

  helperkit::UIElement* a = Add(m_a, kUiPopup);
  Add(m_b, kUiDefault);
  helperkit::UIElement* c = Add(m_c, kUiPopup);
  // B was added second but lies in a lower layer, so it goes in below A; C shares A's layer and
  // lands above it.
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing", "B", "A", "C"}));
  EXPECT_EQ(c->GetName(), "C");  // named after the template
  EXPECT_EQ(a->GetLayer(), kUiPopup);

  // A message box above all, then another plain element of layer 0 under the pop-ups.
  Add(m_b, kUiMessageBox);
  Add(m_c, kUiDefault);
  // From bottom to top the order is by layer, and by age within one. The second C goes above the
  // older B of its layer but stays under the pop-ups, and the message box B is last.
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing", "B", "C", "A", "C", "B"}));
}

TEST_F(UIManagerTest, TheMapKeepsTheFirstElementOfATemplateAndOnlyRemovesItsOwnEntry) {
  InitManager();
  helperkit::UIElement* first = Add(m_a, kUiDefault);
  helperkit::UIElement* second = Add(m_a, kUiDefault);
  ASSERT_NE(first, second);
  EXPECT_EQ(Manager().GetUIElement("A"), first);

  // Removing the second leaves the first findable.
  Manager().RemoveUIElement(second);
  // `second` is still read after its removal; the pointer is not used again once the frame below
  // has run.
  EXPECT_TRUE(second->GetRemoved());
  EXPECT_EQ(Manager().GetUIElement("A"), first);
  Manager().RemoveUIElement(second);  // twice: nothing more
  RunFrames(1);
  EXPECT_EQ(Manager().GetUIElement("A"), first);

  // Removing the first clears the name; a removed element is never handed out.
  Manager().RemoveUIElement(first);
  // Both copies have been removed by now, so no element is left to take over the name.
  EXPECT_EQ(Manager().GetUIElement("A"), nullptr);
  helperkit::UIElement* third = Add(m_a, kUiDefault);
  EXPECT_EQ(Manager().GetUIElement("A"), third);

  // An element destroyed by other code does not keep its name taken.
  engine::Destroy(&third->GetGameObject());
  // Destroy goes past RemoveUIElement; the name must still be free for the fourth element.
  RunFrames(1);
  helperkit::UIElement* fourth = Add(m_a, kUiDefault);
  EXPECT_EQ(Manager().GetUIElement("A"), fourth);
}

TEST_F(UIManagerTest, ASceneChangeRemovesSceneElementsButKeepsPermanentOnesAndTheirNames) {
  InitManager();
  helperkit::UIElement* permanent = Add(m_a, kUiDefault);
  // References instead of plain pointers, because the checks below read them after the elements
  // are destroyed, when they must give null.
  engine::Ref<helperkit::UIElement> sceneCopy(
      Add(m_a, kUiDefault, false, helperkit::UILifeTime::CurrentScene));
  engine::Ref<helperkit::UIElement> sceneOnly(Add(m_b, kUiPopup, false, helperkit::UILifeTime::CurrentScene));
  ASSERT_EQ(Manager().GetUIElement("B"), sceneOnly.Get());

  engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
  // Raises the event by hand with the same scene as old and new, so the manager reacts without a
  // real scene load.
  engine::SceneManager::Get().ActiveSceneChanged().Invoke(active, active);
  RunFrames(1);
  EXPECT_EQ(sceneCopy.Get(), nullptr);
  EXPECT_EQ(sceneOnly.Get(), nullptr);
  EXPECT_EQ(Manager().GetUIElement("B"), nullptr);
  EXPECT_EQ(Manager().GetUIElement("A"), permanent);  // the same name, another element
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing", "A"}));
}

TEST_F(UIManagerTest, ABlockingElementDisablesTheOnesBelowAndGivesInteractivityBack) {
  InitManager();
  helperkit::UIElement* hud = Add(m_a, kUiDefault);
  helperkit::UIElement* shop = Add(m_b, kUiPopup, true);
  helperkit::UIElement* popup = Add(m_c, kUiPopup, false);
  helperkit::UIElement* box = Add(m_window, kUiMessageBox, true);
  EXPECT_TRUE(shop->HasDisabledOthers());
  // The box blocks all three below it, and the HUD is blocked by the shop as well. That second
  // block has to outlive the first.
  EXPECT_FALSE(ButtonInteractable(*hud));
  EXPECT_FALSE(ButtonInteractable(*shop));
  EXPECT_FALSE(ButtonInteractable(*popup));
  EXPECT_TRUE(ButtonInteractable(*box));

  // Closing the box gives interactivity back down to the shop, which still blocks the HUD.
  Manager().RemoveUIElement(box);
  EXPECT_TRUE(ButtonInteractable(*popup));
  EXPECT_TRUE(ButtonInteractable(*shop));
  EXPECT_FALSE(ButtonInteractable(*hud));
  EXPECT_FALSE(ButtonInteractable(*box));  // a closing element takes no input

  Manager().RemoveUIElement(shop);
  EXPECT_TRUE(ButtonInteractable(*hud));
}

TEST_F(UIManagerTest, PopupsShowTheDimmingBackgroundOnceAndHideItWithTheLast) {
  Manager().m_blackBackgroundPrefab = m_background;
  InitManager();
  helperkit::UIElement* first = Add(m_a, kUiPopup);
  EXPECT_EQ(Manager().GetPopupWindowCount(), 1);
  // The background is created with the first pop-up and goes in directly below it.
  helperkit::UIElement* background = Manager().GetUIElement("BlackBackground");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing", "BlackBackground", "A"}));

  helperkit::UIElement* second = Add(m_b, kUiMessageBox);
  Add(m_c, kUiDefault);        // not a pop-up
  Add(m_c, pftest::kUiDebug);  // nor is debug UI
  // A pop-up and a message box make 2; the other two layers add nothing. The second counted
  // element must not bring a second background.
  EXPECT_EQ(Manager().GetPopupWindowCount(), 2);
  EXPECT_EQ(Manager().GetAllUIElements(pftest::kUiBlackBackground).size(), 1u);

  Manager().RemoveUIElement(first);
  // One counted element remains, so the background stays until the count reaches 0.
  EXPECT_TRUE(background->GetGameObject().IsActiveSelf());
  Manager().RemoveUIElement(second);
  EXPECT_EQ(Manager().GetPopupWindowCount(), 0);
  EXPECT_FALSE(background->GetGameObject().IsActiveSelf());

  // The next pop-up reuses the kept background.
  Add(m_a, kUiPopup);
  EXPECT_EQ(Manager().GetUIElement("BlackBackground"), background);
  EXPECT_TRUE(background->GetGameObject().IsActiveSelf());

  // More closings than openings are logged and the count stays at 0.
  Manager().OnElementStateChanged(Manager().GetUIElement("A"), false);
  // One pop-up was open: the first report took the count from 1 to 0, and this one would take it
  // to -1.
  Manager().OnElementStateChanged(Manager().GetUIElement("A"), false);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "popup window count < 0"));
  EXPECT_EQ(Manager().GetPopupWindowCount(), 0);
}

TEST_F(UIManagerTest, AUniqueElementIsReusedAndNotCountedTwiceWhileShowing) {
  InitManager();
  helperkit::UIElement* window =
      Manager().ActivateUniqueUIElement(m_window.get(), helperkit::UILifeTime::Permanent, false, kUiPopup);
  Add(m_a, kUiPopup);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing", "Wnd", "A"}));
  EXPECT_EQ(Manager().GetPopupWindowCount(), 2);
  // Drops the event of the first opening so that the size check below counts the second one only.
  WindowEvents().events.clear();

  // Again while showing: moved on top, opened again, counted once.
  EXPECT_EQ(
      Manager().ActivateUniqueUIElement(m_window.get(), helperkit::UILifeTime::Permanent, false, kUiPopup),
      window);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing", "A", "Wnd"}));
  EXPECT_EQ(Manager().GetPopupWindowCount(), 2);
  ASSERT_EQ(WindowEvents().events.size(), 1u);
  EXPECT_TRUE(WindowEvents().events[0].isOpening);

  // Closed, it stays as an inactive child; opening it again counts it again.
  Manager().CloseUIElement(window);
  // Closing a unique element deactivates it instead of removing it, so its name stays taken while
  // the count drops from 2 to 1.
  EXPECT_FALSE(window->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Manager().GetPopupWindowCount(), 1);
  EXPECT_EQ(Manager().GetUIElement("Wnd"), window);
  Manager().DeactivateUIElement(window);  // already inactive: nothing
  EXPECT_EQ(Manager().GetPopupWindowCount(), 1);
  Manager().ActivateUniqueUIElement(m_window.get(), helperkit::UILifeTime::Permanent, false, kUiPopup);
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Manager().GetPopupWindowCount(), 2);
}

TEST_F(UIManagerTest, CloseAllClosesALayerExceptTheIgnoredOnes) {
  InitManager();
  helperkit::UIElement* a = Add(m_a, kUiPopup);
  helperkit::UIElement* b = Add(m_b, kUiPopup);
  helperkit::UIElement* unique =
      Manager().ActivateUniqueUIElement(m_window.get(), helperkit::UILifeTime::Permanent, false, kUiPopup);
  Add(m_c, kUiDefault);
  EXPECT_EQ(Manager().GetAllUIElements(kUiPopup), (std::vector<helperkit::UIElement*>{a, b, unique}));
  Manager().CloseAllUIElements(kUiPopup, {b});
  EXPECT_TRUE(a->GetRemoved());
  EXPECT_FALSE(b->GetRemoved());
  EXPECT_FALSE(unique->GetRemoved());  // unique elements are kept, inactive
  EXPECT_FALSE(unique->GetGameObject().IsActiveSelf());
  // An inactive unique element is still listed; of the pop-ups, only the removed one is missing.
  EXPECT_EQ(Manager().GetAllUIElements(kUiPopup), (std::vector<helperkit::UIElement*>{b, unique}));
}

TEST_F(UIManagerTest, ASafeAreaChildHoldsTheElements) {
  engine::GameObject* safe =
      engine::GameObject::Create("SafeArea", engine::RectTransform::StaticType(), &Manager().GetTransform());
  // Set before InitManager, after which the safe area is the parent of the elements. The Existing
  // object is not among its children, so the start index is 0 here and not 1.
  Manager().m_safeAreaChild = safe->AddComponent<engine::SafeArea>();
  InitManager();
  EXPECT_EQ(Manager().GetParentOfElements(), &safe->GetTransform());
  EXPECT_EQ(Manager().GetStartChildIndex(), 0);
  helperkit::UIElement* a = Add(m_a, kUiPopup);
  EXPECT_EQ(a->GetTransform().GetParent(), &safe->GetTransform());
}

TEST_F(UIManagerTest, BadTemplatesAreRefusedWithAMessage) {
  InitManager();
  EXPECT_EQ(Manager().AddUIElement(nullptr, helperkit::UILifeTime::Permanent, false, kUiPopup), nullptr);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "UI element template missing"));
  auto plain = std::make_shared<engine::Template>();
  plain->Own(RectPrototype("Plain"));
  EXPECT_EQ(Manager().AddUIElement(plain.get(), helperkit::UILifeTime::Permanent, false, kUiPopup), nullptr);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "UI element template without a UIElement: Plain"));
  // A refused template must leave nothing behind: no count, and no child beyond the existing one.
  EXPECT_EQ(Manager().GetPopupWindowCount(), 0);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Existing"}));
}

/// The start-up consent step.
class UIManagerConsentTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    m_policy = ElementTemplate<helperkit::UIPrivacyPolicy>("Wnd_PrivacyPolicy");
    m_banner = ElementTemplate<helperkit::UIPrivacyPolicyBanner>(
        "PrivacyPolicyBanner", [](engine::GameObject& root, helperkit::UIPrivacyPolicyBanner& banner) {
          // The first child serves both as the part to show and as the holder of the button, so
          // hiding it also takes the button away.
          auto* shown = root.GetTransform().GetChild(0);
          banner.m_bannerObjToEnable = &shown->GetGameObject();
          banner.m_buttonOpenPrivacyPolicy = shown->GetGameObject().GetComponent<engine::Button>();
        });
  }
  std::shared_ptr<engine::Template> m_policy, m_banner;
  pftest::UiTestConsentStore m_store;
};

TEST_F(UIManagerConsentTest, GivenConsentsEndTheStepAtOnce) {
  Manager().m_privacyPolicyPrefab = m_policy;
  m_store.advertising = m_store.analytics = true;
  InitManager(&m_store);
  // The consent check is built: starting with a consent window logs no error.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(Manager().IsPrivacyPolicyDone());
  EXPECT_EQ(Manager().GetUIElement("Wnd_PrivacyPolicy"), nullptr);
}

TEST_F(UIManagerConsentTest, AMissingConsentShowsTheWindowAndTheBannerAfterIt) {
  Manager().m_privacyPolicyPrefab = m_policy;
  Manager().m_privacyPolicyBannerPrefab = m_banner;
  // One consent of the two is not enough to end the step: advertising is left unset.
  m_store.analytics = true;
  InitManager(&m_store);
  auto* window = static_cast<helperkit::UIPrivacyPolicy*>(Manager().GetUIElement("Wnd_PrivacyPolicy"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetState(), helperkit::PrivacyPolicyState::Welcome);
  EXPECT_TRUE(Manager().IsPrivacyPolicyWindowActive());
  EXPECT_EQ(Manager().GetPopupWindowCount(), 1);  // the banner is not counted
  auto* banner =
      static_cast<helperkit::UIPrivacyPolicyBanner*>(Manager().GetUIElement("PrivacyPolicyBanner"));
  ASSERT_NE(banner, nullptr);
  // The banner element exists from the start, but its visible part stays hidden while the window
  // waits.
  RunFrames(2);
  EXPECT_FALSE(Manager().IsPrivacyPolicyDone());
  EXPECT_FALSE(banner->m_bannerObjToEnable->IsActiveSelf());

  Manager().CloseUIElement(window);
  EXPECT_TRUE(m_store.seen);
  EXPECT_EQ(m_store.saves, 1);
  // Closing stores and saves within the call itself, whereas the end of the step is checked one
  // frame later and the banner one frame after that.
  RunFrames(1);
  EXPECT_TRUE(Manager().IsPrivacyPolicyDone());
  RunFrames(1);
  EXPECT_TRUE(banner->m_bannerObjToEnable->IsActiveSelf());

  // The banner reopens the window on the data settings even though it was seen.
  banner->m_buttonOpenPrivacyPolicy->OnClick().Invoke();
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
  EXPECT_EQ(window->GetState(), helperkit::PrivacyPolicyState::DataSettingsManager);
}

TEST_F(UIManagerConsentTest, WithoutABannerTemplateOnlyASingleStateWindowIsQuiet) {
  // A window with pages needs the banner, so its absence is an error; a single-state window gets
  // by without. In both rounds the step stays open, as nobody has answered the window.
  for (bool singleState : {false, true}) {
    SCOPED_TRACE(singleState ? "single state" : "pages");
    // Cleared each round so that the error expected from the first does not show up in the second.
    GetLog().Clear();
    auto policy = ElementTemplate<helperkit::UIPrivacyPolicy>(
        "Wnd_PrivacyPolicy",
        [&](engine::GameObject&, helperkit::UIPrivacyPolicy& p) { p.m_singleState = singleState; });
    Manager().m_privacyPolicyPrefab = policy;
    InitManager(&m_store);
    EXPECT_EQ(GetLog().Has(engine::LogLevel::Error, "No privacy policy banner prefab set."), !singleState);
    EXPECT_FALSE(Manager().IsPrivacyPolicyDone());
    // A fresh manager for the next case.
    engine::Destroy(&Manager().GetGameObject());
    RunFrames(1);
    MakeCanvas();
  }
}

}  // namespace
