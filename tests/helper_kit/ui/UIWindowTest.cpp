/*
 * Opens windows built in code through the UI manager and checks how they announce, animate, close,
 * react to taps and lay out spawned items. Animations turns nested step lists into animation data,
 * AnimatedWindow puts that data on a template, and Open activates the template as a unique
 * element. In the data, animation 0 plays on opening and animation 1 on closing. A close without
 * an animation finishes inside the call; with one, the window stays alive until the animation
 * ends, so those tests step frames and watch the object through a Ref, which turns null once it is
 * destroyed.
 */
#include "helper_kit/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "helper_kit/ui/UIManager.h"
#include "helper_kit/ui/UIWindowAnimationData.h"
#include "helper_kit/ui/UIWindowAnimator.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

using pftest::kUiPopup;

/// Steps of one animation: (duration, end position, end scale, gradient JSON).
struct WindowStep {
  // In seconds; 0 makes the step jump to its end values.
  float duration;
  // An offset from the window's initial position, not from where the previous step ended.
  engine::Vector2 endPosition;
  engine::Vector2 endScale;
  // Sampled over the step's own length, from time 0 at its start to 1 at its end. Colour keys are
  // red, green, blue, time; alpha keys are alpha, time.
  const char* gradient;
};

// White at full alpha throughout, so it leaves the image's colour as it was and suits tests about
// timing or movement.
constexpr const char* kWindowOpaque =
    R"({"colorKeys": [[1, 1, 1, 0], [1, 1, 1, 1]], "alphaKeys": [[1, 0], [1, 1]]})";
constexpr const char* kWindowFadeOut =
    R"({"colorKeys": [[1, 1, 1, 0], [1, 1, 1, 1]], "alphaKeys": [[1, 0], [0, 1]]})";

class UIWindowTest : public pftest::UiTest {
 protected:
  static std::shared_ptr<helperkit::UIWindowAnimationData> Animations(
      const std::vector<std::vector<WindowStep>>& animations) {
    auto data = std::make_shared<helperkit::UIWindowAnimationData>();
    // Starts from an empty list so that the first list passed in is sure to be animation 0, the
    // opening; the steps are cleared below for the same reason.
    data->m_animations.clear();
    for (const auto& steps : animations) {
      helperkit::UIWindowAnimation animation;
      animation.m_steps.clear();
      for (const WindowStep& s : steps) {
        helperkit::UIWindowAnimationStep step;
        step.duration = s.duration;
        step.endPosition = s.endPosition;
        step.endScale = s.endScale;
        step.colorGradient = pftest::UiTestGradient(s.gradient);
        animation.m_steps.push_back(step);
      }
      data->m_animations.push_back(animation);
    }
    return data;
  }
  /// A window "Wnd_Test" animated by the step animator with `data`, with an image on its root.
  std::shared_ptr<engine::Template> AnimatedWindow(std::shared_ptr<helperkit::UIWindowAnimationData> data,
                                                   bool alphaOnly = true) {
    return ElementTemplate<helperkit::UIWindow>(
        "Wnd_Test", [&](engine::GameObject& root, helperkit::UIWindow& w) {
          w.m_animationType = helperkit::WndAnimationType::WindowAnimator;
          auto* image = root.AddComponent<engine::Image>();
          // The full-colour test depends on this red: it expects the tint to be worked out from
          // the starting colour.
          image->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
          auto* animator = root.AddComponent<helperkit::UIWindowAnimator>();
          animator->m_animationData = data;
          animator->m_colorAlphaOnly = alphaOnly;
        });
  }
  // Opening an element the manager still holds gives back the same window, not a second copy. The
  // cast is unchecked, so the template's root must carry a UIWindow.
  helperkit::UIWindow* Open(const std::shared_ptr<engine::Template>& t) {
    return static_cast<helperkit::UIWindow*>(
        Manager().ActivateUniqueUIElement(t.get(), helperkit::UILifeTime::Permanent, false, kUiPopup));
  }
};

TEST_F(UIWindowTest, OpeningAndClosingAreAnnouncedAndAPlainWindowClosesAtOnce) {
  InitManager();
  auto* window = Open(ElementTemplate<helperkit::UIWindow>("Wnd_Plain"));
  ASSERT_EQ(WindowEvents().events.size(), 1u);
  // The opening runs while the copy is made, under the copy's first name.
  EXPECT_EQ(WindowEvents().events[0].windowName, "Wnd_Plain(Clone)");
  EXPECT_TRUE(WindowEvents().events[0].isOpening);
  EXPECT_TRUE(WindowEvents().events[0].soundsEnabled);
  EXPECT_TRUE(WindowEvents().events[0].hasWindow);

  int startCloses = 0;
  window->OnStartClose().Add(window, [&] { ++startCloses; });
  // Starts as true so that the later check fails if the callback never runs.
  bool destroyingAtEvent = true;
  WindowEvents().onEvent = [&] { destroyingAtEvent = window->GetGameObject().IsDestroying(); };
  // There is no closing animation, so the event, the final action and the end of the closing state
  // all happen within this call, and the checks need no frames.
  window->StartClose(helperkit::FinalAction::DestroySelf);
  ASSERT_EQ(WindowEvents().events.size(), 2u);
  EXPECT_FALSE(WindowEvents().events[1].isOpening);
  EXPECT_EQ(WindowEvents().events[1].windowName, "Wnd_Plain");
  // The closing event carries the name but no window, unlike the opening one.
  EXPECT_FALSE(WindowEvents().events[1].hasWindow);
  EXPECT_FALSE(destroyingAtEvent);  // the final action comes after the event
  EXPECT_TRUE(window->GetGameObject().IsDestroying());
  EXPECT_FALSE(window->IsClosing());
  EXPECT_EQ(startCloses, 1);
}

TEST_F(UIWindowTest, StartCloseActsOnceAndAnInactiveWindowOnlyGoesWhenDestroyed) {
  InitManager();
  // The closing lasts 0.5 s, so the first StartClose is still in progress when the second arrives.
  auto data = Animations({{{0.0f, {}, {1, 1}, kWindowOpaque}}, {{0.5f, {}, {1, 1}, kWindowOpaque}}});
  auto* window = Open(AnimatedWindow(data));
  WindowEvents().events.clear();
  window->StartClose(helperkit::FinalAction::DisableSelf);
  window->StartClose(helperkit::FinalAction::DestroySelf);
  EXPECT_EQ(WindowEvents().events.size(), 1u);
  // The first request wins: the later DestroySelf neither replaces the action nor announces the
  // close again.
  EXPECT_EQ(window->GetFinalAction(), helperkit::FinalAction::DisableSelf);

  struct Case {
    helperkit::FinalAction action;
    bool destroyed;
  };
  for (const Case& c :
       {Case{helperkit::FinalAction::DisableSelf, false}, Case{helperkit::FinalAction::DestroySelf, true}}) {
    auto* idle = static_cast<helperkit::UIWindow*>(
        Manager().AddUIElement(ElementTemplate<helperkit::UIWindow>("Wnd_Idle").get(),
                               helperkit::UILifeTime::Permanent, false, kUiPopup));
    idle->GetGameObject().SetActive(false);
    WindowEvents().events.clear();
    // An inactive window has nothing to play or announce. DisableSelf therefore changes nothing,
    // while DestroySelf destroys it straight away.
    idle->StartClose(c.action);
    EXPECT_TRUE(WindowEvents().events.empty());
    EXPECT_EQ(idle->GetGameObject().IsDestroying(), c.destroyed);
    EXPECT_FALSE(idle->IsClosing());
  }
}

TEST_F(UIWindowTest, ATwoStepClosingEndsAfterItsTimeAndTheWindowActsOnTheNextFrame) {
  InitManager();
  auto data = Animations(
      {{{0.0f, {}, {1, 1}, kWindowOpaque}},
       {{0.2f, {0, 100}, {1.2f, 1.2f}, kWindowOpaque}, {0.2f, {0, -300}, {0.5f, 0.5f}, kWindowFadeOut}}});
  auto* window = Open(AnimatedWindow(data));
  RunFrames(2);
  // The raw window pointer can't tell whether the object still exists, so the end of the closing
  // is followed through this Ref.
  engine::Ref<engine::GameObject> object(&window->GetGameObject());
  helperkit::UIWindowAnimator* animator = window->GetWindowAnimator();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->IsPlayingAnimation());

  Manager().RemoveUIElement(window);
  EXPECT_TRUE(window->IsClosing());
  int frames = 0;
  // The frame limit keeps a closing that never ends from hanging the test.
  while (animator->IsPlayingAnimation() && frames < 100) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 24, 1);  // 0.4 s of 1/60 s frames
  ASSERT_NE(object.Get(), nullptr);
  // The animator has finished, but the window only notices on its next frame; until then it is
  // still closing and not yet being destroyed.
  EXPECT_TRUE(window->IsClosing());
  EXPECT_FALSE(object->IsDestroying());
  auto& rect = Rect(*object);
  // Each step's end values stand alone: 100 and then -300 ends at -300, where adding them up would
  // give -200. Scale works the same way, ending at 0.5 and not at 1.2 x 0.5 = 0.6.
  EXPECT_NEAR(rect.GetAnchoredPosition().y, -300.0f, 1e-3f);
  EXPECT_NEAR(object->GetTransform().GetLocalScale().x, 0.5f, 1e-5f);
  EXPECT_NEAR(object->GetComponent<engine::Image>()->GetColor().a, 0.0f, 1e-5f);
  RunFrames(1);
  EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(UIWindowTest, AStepOfNoLengthEndsInOneFrameAtItsEndValues) {
  InitManager();
  auto data = Animations({{{0.0f, {50, 20}, {2, 2}, kWindowOpaque}}});
  auto* window = Open(AnimatedWindow(data));
  RunFrames(1);
  helperkit::UIWindowAnimator* animator = window->GetWindowAnimator();
  EXPECT_FALSE(animator->IsPlayingAnimation());
  EXPECT_EQ(Rect(window->GetGameObject()).GetAnchoredPosition(),
            animator->GetInitialPosition() + engine::Vector2(50, 20));
  EXPECT_EQ(window->GetTransform().GetLocalScale(), engine::Vector3(2, 2, 0));  // z is driven to 0
}

TEST_F(UIWindowTest, ColouringKeepsOtherCodesColourUnlessItTintsEverything) {
  InitManager();
  // White to black and opaque to clear over the step, so at progress t both the colour factor and
  // the alpha are 1 - t.
  const char* fade = R"({"colorKeys": [[1, 1, 1, 0], [0, 0, 0, 1]], "alphaKeys": [[1, 0], [0, 1]]})";
  for (bool alphaOnly : {true, false}) {
    SCOPED_TRACE(alphaOnly ? "alpha only" : "full colour");
    auto data = Animations({{{1.0f, {}, {1, 1}, fade}}});
    auto* window = Open(AnimatedWindow(data, alphaOnly));
    auto* image = window->GetComponent<engine::Image>();
    RunFrames(10);
    // Written mid-animation, to see whether the animator's next frames keep it or overwrite it.
    image->SetColor(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));  // someone else's tint
    RunFrames(20);
    const engine::Color c = image->GetColor();
    // 10 + 20 frames are 0.5 s of a 1 s step, so t is 0.5. The expected alpha is then 0.5, and in
    // full colour the red is 1 x 0.5 while the blue is overwritten with 0.
    const float t = window->GetWindowAnimator()->IsPlayingAnimation() ? 0.5f : 1.0f;
    EXPECT_NEAR(c.a, 1.0f - t, 0.05f);
    if (alphaOnly) {
      EXPECT_EQ(c.b, 1.0f);
      EXPECT_EQ(c.r, 0.0f);
    } else {
      EXPECT_NEAR(c.r, 1.0f - t, 0.05f);  // the red it started with, darkened
      EXPECT_EQ(c.b, 0.0f);
    }
    // Both passes use the name "Wnd_Test", so the first window has to go before the second opens,
    // or its alpha-only setting could be carried over.
    Manager().RemoveUIElement(window);
    RunFrames(1);
  }
}

TEST_F(UIWindowTest, ATapOutsideClosesTheWindowByWhereThePressBegan) {
  InitManager();
  auto* window = Open(ElementTemplate<helperkit::UIWindow>("Wnd_Tap"));
  window->SetOutOfBoundsReaction(helperkit::WndOutOfBoundsReaction::Disable);
  // The window is 400 x 300 in the middle of the 1280 x 720 screen.
  auto tap = [&](engine::Vector2 down, engine::Vector2 up) {
    // Press and release get a frame each and may be at different points, which lets the cases
    // below tell the two apart. The window covers x 440-840 and y 210-510.
    Input().Down(down.x, down.y);
    RunFrames(1);
    Input().Up(up.x, up.y);
    RunFrames(1);
  };
  // Pressed inside and released outside: the window stays, as it would after a drag that slips off
  // it.
  tap({640, 360}, {100, 100});
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
  tap({640, 360}, {640, 360});
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());

  window->SetInteractable(false);
  tap({100, 100}, {100, 100});
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
  window->SetInteractable(true);

  // The reverse, pressed outside and released inside, does close it: the press point decides.
  tap({100, 100}, {640, 360});
  EXPECT_FALSE(window->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Manager().GetUIElement("Wnd_Tap"), window);  // deactivated, kept for reuse

  // Destroy removes it for good; a closing window ignores taps.
  Open(ElementTemplate<helperkit::UIWindow>("Wnd_Tap"));
  // The pointer from the first Open is still used here, which relies on the manager reviving the
  // disabled window of the same name.
  window->SetOutOfBoundsReaction(helperkit::WndOutOfBoundsReaction::Destroy);
  tap({1200, 700}, {1200, 700});
  EXPECT_EQ(Manager().GetUIElement("Wnd_Tap"), nullptr);

  // A 5 s closing is still running when the tap comes. Had the tap been acted on, the Destroy
  // reaction would have removed the window.
  auto data = Animations({{{0.0f, {}, {1, 1}, kWindowOpaque}}, {{5.0f, {}, {1, 1}, kWindowOpaque}}});
  auto* slow = Open(AnimatedWindow(data));
  slow->SetOutOfBoundsReaction(helperkit::WndOutOfBoundsReaction::Destroy);
  slow->StartClose(helperkit::FinalAction::DisableSelf);
  tap({100, 100}, {100, 100});
  EXPECT_FALSE(slow->GetRemoved());
  EXPECT_TRUE(slow->IsClosing());
}

TEST_F(UIWindowTest, TheReleaseOfTheClickThatOpenedAWindowIsNotATapOutside) {
  InitManager();
  // A button press opens the window; the press ends outside it on a later frame.
  Input().Down(100, 100);
  RunFrames(1);
  auto* window = Open(ElementTemplate<helperkit::UIWindow>("Wnd_Opened"));
  window->SetOutOfBoundsReaction(helperkit::WndOutOfBoundsReaction::Disable);
  // The window lives through a frame with the button already held, but the press began before it
  // opened, so the release must not count against it.
  RunFrames(1);
  Input().Up(100, 100);
  RunFrames(1);
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
  // A tap outside it afterwards still closes it.
  Input().Down(100, 100);
  RunFrames(1);
  Input().Up(100, 100);
  RunFrames(1);
  EXPECT_FALSE(window->GetGameObject().IsActiveSelf());
}

TEST_F(UIWindowTest, ReopeningAClosingWindowCancelsTheClose) {
  InitManager();
  // The opening takes 6 frames, so it is over after the first 10. Ten more frames take the 1 s
  // closing to about a sixth, with the alpha already down to roughly 0.83.
  auto data = Animations({{{0.1f, {}, {1, 1}, kWindowOpaque}}, {{1.0f, {}, {1, 1}, kWindowFadeOut}}});
  auto templ = AnimatedWindow(data);
  auto* window = Open(templ);
  RunFrames(10);
  Manager().CloseUIElement(window);
  RunFrames(10);
  EXPECT_TRUE(window->IsClosing());
  EXPECT_EQ(Open(templ), window);
  EXPECT_FALSE(window->IsClosing());
  // Clearing the action matters as much as stopping the animation, since a leftover one could
  // still disable the window later.
  EXPECT_EQ(window->GetFinalAction(), helperkit::FinalAction::None);
  EXPECT_EQ(window->GetWindowAnimator()->GetAnimationIndex(), 0);
  // Two seconds, longer than the whole closing, so a close that was not really cancelled would
  // show up here.
  RunFrames(120);
  EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
  EXPECT_NEAR(window->GetComponent<engine::Image>()->GetColor().a, 1.0f, 1e-5f);  // from the authored pose
}

TEST_F(UIWindowTest, SpawnedItemsAreLaidOutInRowsEvenWhenNoneFitTheWidth) {
  InitManager();
  auto* window = Open(ElementTemplate<helperkit::UIWindow>("Wnd_Grid"));
  auto item = ElementTemplate<helperkit::UIElement>("Item");
  struct Case {
    const char* name;
    engine::Vector2 offset;
    // Items per row when optimal is false; values below 2 give a single column. The optimal cases
    // pass 0 and get their row length from the window's width.
    int perRowOverwrite;
    bool optimal;
    // In spawn order. Rows go downwards, so y falls by offset.y with each row.
    std::vector<engine::Vector2> expected;
  };
  // With two per row, item 4 is in column 0 of row 2: x = 10 + 0 x 100, y = -2 x 50. In optimal
  // mode 400 / 130 gives 3 columns, so item 3 starts the second row at (10, -50). With a pitch of
  // 500 not even one column fits, and all five items stay in one row, from x 10 to 2010.
  const std::vector<Case> cases = {
      {"two per row", {100, 50}, 2, false, {{10, 0}, {110, 0}, {10, -50}, {110, -50}, {10, -100}}},
      {"one per row below 2", {100, 50}, 0, false, {{10, 0}, {10, -50}, {10, -100}, {10, -150}, {10, -200}}},
      {"optimal: 400 wide fits 3", {130, 50}, 0, true, {{10, 0}, {140, 0}, {270, 0}, {10, -50}, {140, -50}}},
      {"optimal: wider than the window",
       {500, 50},
       0,
       true,
       {{10, 0}, {510, 0}, {1010, 0}, {1510, 0}, {2010, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->SpawnUIElements(item.get(), {10, 0}, c.offset, 5, c.perRowOverwrite, c.optimal, nullptr, false);
    ASSERT_EQ(window->GetWindowElements().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(Rect(*window->GetWindowElements()[i]).GetAnchoredPosition(), c.expected[i]) << i;
    }
    // Empties the list so that the next case counts and indexes only its own items.
    window->DespawnUIElements();
    EXPECT_TRUE(window->GetWindowElements().empty());
  }
  // Deactivating the window takes its items with it.
  window->SpawnUIElements(item.get(), {0, 0}, {10, 10}, 3, 1, false, nullptr, true);
  engine::Ref<engine::GameObject> first(window->GetWindowElements()[0].Get());
  Manager().CloseUIElement(window);
  RunFrames(1);
  EXPECT_EQ(first.Get(), nullptr);
}

TEST_F(UIWindowTest, AnEngineAnimatedWindowClosesWhenItsAnimatorRestsInIdle) {
  InitManager();
  // Closed is "Idle"; opening and closing are clips driven by the window's IsOpen.
  pftest::TempDir dir;
  dir.Write("open.json", R"({"type": "AnimationClip", "m_length": 0.2,
    "m_curves": [{"type": "RectTransform", "property": "localScale.x", "curve": {"keys": [[0, 0.5], [0.2, 1]]}}]})");
  dir.Write("close.json", R"({"type": "AnimationClip", "m_length": 0.3,
    "m_curves": [{"type": "RectTransform", "property": "localScale.x", "curve": {"keys": [[0, 1], [0.3, 0.2]]}}]})");
  // Clearing IsOpen sends Open to Close, and an exit time of 1 lets the close clip play to its end
  // before Idle. Arriving back in Idle is what tells the window that its closing is over.
  dir.Write("window.json", R"({"type": "AnimatorController",
    "m_parameters": [{"name": "IsOpen", "type": "Bool", "defaultBool": false}],
    "m_states": [{"name": "Idle"}, {"name": "Open", "clip": {"asset": "open"}}, {"name": "Close", "clip": {"asset": "close"}}],
    "m_defaultState": "Idle",
    "m_transitions": [{"from": "Idle", "to": "Open", "conditions": [{"mode": "If", "parameter": "IsOpen"}]},
                      {"from": "Open", "to": "Close", "conditions": [{"mode": "IfNot", "parameter": "IsOpen"}]},
                      {"from": "Close", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
  engine::AssetDatabase assets(dir.Path());
  auto controller = assets.Load<engine::AnimatorController>("window");
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  // The animator comes before the window, so it is awake when the window opens.
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(RectPrototype("Wnd_Animated"));
  root->AddComponent<engine::Animator>()->SetController(controller);
  root->AddComponent<helperkit::UIWindow>()->m_animationType = helperkit::WndAnimationType::EngineAnimator;
  auto* window = Open(templ);
  auto* animator = window->GetComponent<engine::Animator>();
  // Set during the opening itself, before a frame has run, which is why the animator must already
  // be awake.
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  // The open clip needs 12 frames at 0.2 s; 20 leave room for the transition out of Idle.
  RunFrames(20);
  EXPECT_TRUE(window->IsAnimatorAtClipEnd());
  EXPECT_NEAR(window->GetTransform().GetLocalScale().x, 1.0f, 1e-3f);

  engine::Ref<engine::GameObject> object(&window->GetGameObject());
  Manager().RemoveUIElement(window);
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  // Unscaled time is measured as well as frames, so that a close cutting the clip short is caught
  // even within the frame tolerance.
  const float closedAt = engine::Time::UnscaledTime();
  int frames = 0;
  // The Ref is tested before the window is touched: once the object is destroyed, the window
  // pointer must not be read.
  while (object.Get() != nullptr && frames < 120) {
    EXPECT_TRUE(window->IsClosing());
    RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_NEAR(frames, 18 + 2, 2);  // the 0.3 s clip, then the animator rests and the window acts
  EXPECT_GT(engine::Time::UnscaledTime() - closedAt, 0.3f);
}

}  // namespace
