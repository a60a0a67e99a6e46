/*
 * Checks tween playback, pointer press reporting and a button that tints its child graphics, on
 * elements built from templates under the UI manager's parent. Two tests pause the game first and
 * still expect tweens to advance, which shows that they run on real time. Frame counts stand for
 * durations: 12 frames make 0.2 s, so a wait has to be at least as long as the animation it
 * covers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIElementTweener.h"
#include "helper_kit/ui/UIMultipleImageButton.h"
#include "helper_kit/ui/UIPointerEventHandler.h"
#include "helper_kit/ui/UITweenFunctions.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

class TweenAndButtonWidgetsTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    InitManager();
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  }
  /// A 200 x 100 element in the middle of the screen (x 540-740, y 310-410) built by `build`.
  engine::GameObject& Make(const std::function<void(engine::GameObject&)>& build) {
    // The live copy is instantiated directly below the manager's element parent, not through
    // AddUIElement. `build` works on the template root, so tests fetch components again from the
    // returned object.
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype("Widget"));
    Rect(*root).SetSizeDelta({200, 100});
    build(*root);
    // Holds each template for the whole test, also when Make is called more than once.
    m_templates.push_back(templ);
    engine::GameObject* live = engine::Instantiate(*templ, Manager().GetParentOfElements());
    return *live;
  }
  std::vector<std::shared_ptr<engine::Template>> m_templates;
};

TEST_F(TweenAndButtonWidgetsTest, ATweenerPlaysItsStepsOnRealTimeWhileTheGameIsPaused) {
  helperkit::TimeScaleManager::Pause();
  engine::GameObject& object = Make([](engine::GameObject& root) {
    auto* tweener = root.AddComponent<helperkit::UIElementTweener>();
    tweener->m_autoPlay = false;
    tweener->m_animationSpeed = 2.0f;
    // Speed 2 halves the durations: a 0.2 s delay, a 0.3 s scale to 2 and a 0.2 s move to (100,
    // 50), one after another. That is 0.7 s or 42 frames, and the test runs 52 before it checks
    // the end pose.
    tweener->m_steps = {{helperkit::UITweenStepType::Delay, 0.4f, 0, {}},
                        {helperkit::UITweenStepType::Scale, 0.6f, 2.0f, {}},
                        {helperkit::UITweenStepType::MoveAnchorPos, 0.4f, 0, {100, 50}}};
  });
  auto* tweener = object.GetComponent<helperkit::UIElementTweener>();
  RunFrames(30);
  EXPECT_EQ(object.GetTransform().GetLocalScale().x, 1.0f);  // built paused
  tweener->PlayAnimation();
  RunFrames(12);  // the 0.2 s pause
  EXPECT_NEAR(object.GetTransform().GetLocalScale().x, 1.0f, 1e-3f);
  RunFrames(9);  // half of the 0.3 s scale
  const float halfway = object.GetTransform().GetLocalScale().x;
  // Wide bounds leave the easing curve open; a linear one would give 1.5 here.
  EXPECT_GT(halfway, 1.2f);
  EXPECT_LT(halfway, 2.0f);
  tweener->PlayAnimation();  // playing: not restarted
  RunFrames(1);
  // A restart would have put the scale back to 1, as the replay further down does, and this would
  // fail.
  EXPECT_GE(object.GetTransform().GetLocalScale().x, halfway);
  RunFrames(30);
  EXPECT_NEAR(object.GetTransform().GetLocalScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(Rect(object).GetAnchoredPosition().x, 100.0f, 1e-2f);
  EXPECT_FALSE(tweener->GetSequence().IsActive());  // finished and forgotten

  // Played again: from the pose it had at creation.
  tweener->PlayAnimation();
  // No frame has run since PlayAnimation, so the reset to the starting pose happens inside the
  // call.
  EXPECT_EQ(object.GetTransform().GetLocalScale().x, 1.0f);
  EXPECT_NEAR(Rect(object).GetAnchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_TRUE(tweener->IsPlaying());
  // Destroyed in the middle of playing. The frame lets the destruction take place; a tween that
  // outlived its object would then be counted by KillAll.
  engine::Destroy(&object);
  RunFrames(1);
  EXPECT_EQ(engine::Tween::KillAll(), 0);  // nothing left behind
}

TEST_F(TweenAndButtonWidgetsTest, TweenFunctionsScaleAndFadeOnRealTime) {
  helperkit::TimeScaleManager::Pause();
  engine::GameObject& object = Make([](engine::GameObject& root) {
    root.AddComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0, 1));
  });
  // Each pair is a target scale and its duration, 0.5 s or 30 frames in total. The first scale is
  // already applied when the sequence is built, before Play.
  engine::Sequence pulse =
      helperkit::UITweenFunctions::AnimateScale(Rect(object), {{0.5f, 0.1f}, {1.5f, 0.2f}, {1.0f, 0.2f}});
  EXPECT_EQ(object.GetTransform().GetLocalScale().x, 0.5f);
  pulse.Play();
  RunFrames(60);
  EXPECT_NEAR(object.GetTransform().GetLocalScale().x, 1.0f, 1e-3f);

  // Runs without a Play call here; 0.5 s is 30 frames, so 40 are enough.
  helperkit::UITweenFunctions::AnimateFadeObj(object, 1.0f, 0.0f, 0.5f);
  RunFrames(40);
  const engine::Color c = object.GetComponent<engine::Image>()->GetColor();
  EXPECT_NEAR(c.a, 0.0f, 1e-3f);
  EXPECT_EQ(c.r, 1.0f);  // only the alpha
}

TEST_F(TweenAndButtonWidgetsTest, APointerHandlerReportsPressesAndHolding) {
  engine::GameObject& object = Make([](engine::GameObject& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<helperkit::UIPointerEventHandler>();
  });
  auto* handler = object.GetComponent<helperkit::UIPointerEventHandler>();
  int downs = 0;
  int ups = 0;
  handler->OnPointerDownEvent().Add(handler, [&](engine::PointerEventData&) { ++downs; });
  handler->OnPointerUpEvent().Add(handler, [&](engine::PointerEventData&) { ++ups; });
  RunFrames(1);
  Input().Down(640, 360);
  RunFrames(1);
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(handler->IsHolding());
  Input().Up(100, 100);  // released elsewhere: still its release
  RunFrames(1);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(handler->IsHolding());

  Input().Down(640, 360);
  RunFrames(1);
  // Disabling during a press ends the holding at once, without waiting for a frame or a release.
  handler->SetEnabled(false);
  EXPECT_FALSE(handler->IsHolding());
  Input().Down(100, 100);  // outside: nothing
  RunFrames(1);
  // One from each press on the element; the press at (100, 100) adds none.
  EXPECT_EQ(downs, 2);
}

TEST_F(TweenAndButtonWidgetsTest, AMultipleImageButtonFadesItsImagesAndTextsTogether) {
  engine::GameObject& object = Make([](engine::GameObject& root) {
    root.AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));
    auto* button = root.AddComponent<helperkit::UIMultipleImageButton>();
    // Works on a copy of the colour block, so the changes only count once SetColors hands it back.
    engine::ColorBlock colors = button->GetColors();
    colors.disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
  });
  // An icon and a label under the button.
  engine::GameObject* icon =
      engine::GameObject::Create("Icon", engine::RectTransform::StaticType(), &object.GetTransform());
  icon->AddComponent<engine::Image>()->SetColor(engine::Color(0, 1, 0, 1));
  engine::GameObject* label =
      engine::GameObject::Create("Label", engine::RectTransform::StaticType(), &object.GetTransform());
  label->AddComponent<engine::Text>()->SetColor(engine::Color(1, 1, 0, 0.5f));
  RunFrames(1);  // starts: records the colours
  auto* button = object.GetComponent<helperkit::UIMultipleImageButton>();
  button->SetInteractable(false);
  // The fade takes 0.2 s, or 12 frames, so it is over by then.
  RunFrames(20);
  const engine::Color iconColor = icon->GetComponent<engine::Image>()->GetColor();
  // The recorded green of 1 times the disabled 0.5. The label below starts with alpha 0.5 but also
  // ends at 0.5, not at 0.25, because its alpha is taken as 1.
  EXPECT_NEAR(iconColor.g, 0.5f, 0.02f);
  EXPECT_NEAR(iconColor.a, 0.5f, 0.02f);
  const engine::Color labelColor = label->GetComponent<engine::Text>()->GetColor();
  EXPECT_NEAR(labelColor.r, 0.5f, 0.02f);
  EXPECT_NEAR(labelColor.a, 0.5f, 0.02f);  // from its colour with alpha 1
  EXPECT_EQ(object.GetComponent<engine::Image>()->GetColor(),
            engine::Color(1, 1, 1, 1));  // its own image is left
  button->SetInteractable(true);
  RunFrames(20);
  // Tinting starts from the recorded colour, not the current one; otherwise green would stay at
  // 0.5.
  EXPECT_NEAR(icon->GetComponent<engine::Image>()->GetColor().g, 1.0f, 0.02f);
}

}  // namespace
