/*
 * Checks two questions asked about an animator: whether it is busy, and whether its current state
 * has played to the end. A small controller with the states Idle and Open is switched by one bool.
 * The tests move the animator on by hand with Advance and run no frames, so each check falls at a
 * chosen moment before, during or after a transition.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/HelperFunctions.h"
#include "tests/support/EngineTest.h"

namespace {

using helperkit::HelperFunctions;

class HelperFunctionsAnimatorTest : public pftest::EngineTest {
 protected:
  // Idle (no clip) blends over 0.2 s into Open (a 0.5 s clip) while IsOpen; back at once when not.
  engine::Animator* MakeWindowAnimator() {
    auto clip = std::make_shared<engine::AnimationClip>();
    // The curve's last key at 0.5 s gives the clip its length. What it animates does not matter to
    // these tests.
    clip->AddCurve("", "Transform", "localScale.x", engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter({"IsOpen", engine::AnimatorControllerParameterType::Bool, 0, 0, false});
    controller->AddState({"Idle", nullptr, 1.0f, true, ""});
    controller->AddState({"Open", clip, 1.0f, true, ""});
    engine::AnimatorStateTransition open;
    open.from = "Idle";
    open.to = "Open";
    open.duration = 0.2f;
    open.conditions = {{engine::AnimatorConditionMode::If, "IsOpen", 0.0f}};
    controller->AddTransition(open);
    engine::AnimatorStateTransition close;
    close.from = "Open";
    close.to = "Idle";
    // No duration is set here, unlike the opening transition, so closing leaves no blend to wait
    // for.
    close.conditions = {{engine::AnimatorConditionMode::IfNot, "IsOpen", 0.0f}};
    controller->AddTransition(close);
    auto* animator = engine::GameObject::Create("Window")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
  }
};

TEST_F(HelperFunctionsAnimatorTest, PlayingMeansNeitherRestingInIdleNorEmpty) {
  auto* empty = engine::GameObject::Create("Bare")->AddComponent<engine::Animator>();
  EXPECT_FALSE(HelperFunctions::IsAnimatorPlaying(*empty, "Idle", 0)) << "no controller: an empty state";
  EXPECT_FALSE(HelperFunctions::IsAnimatorAtClipEnd(*empty, 0));

  engine::Animator* window = MakeWindowAnimator();
  window->Advance(0.1f);
  EXPECT_FALSE(HelperFunctions::IsAnimatorPlaying(*window, "Idle", 0)) << "resting in Idle";
  EXPECT_TRUE(HelperFunctions::IsAnimatorPlaying(*window, "Closed", 0))
      << "another idle name: Idle counts as busy";

  window->SetBool("IsOpen", true);
  window->Advance(0.1f);
  // 0.1 s is less than the 0.2 s blend. Until the blend is over, the current state is still Idle,
  // so the name alone would wrongly suggest that the animator is resting.
  ASSERT_TRUE(window->IsInTransition(0));
  EXPECT_TRUE(window->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(HelperFunctions::IsAnimatorPlaying(*window, "Idle", 0)) << "still Idle, but leaving it";

  // This step is as long as the whole blend, so Open has taken over, but at most 0.3 s of its 0.5
  // s clip can have passed.
  window->Advance(0.2f);
  EXPECT_TRUE(window->GetCurrentAnimatorStateInfo(0).IsName("Open"));
  EXPECT_TRUE(HelperFunctions::IsAnimatorPlaying(*window, "Idle", 0));
  EXPECT_FALSE(HelperFunctions::IsAnimatorAtClipEnd(*window, 0));
  window->Advance(0.3f);  // 0.5 s into Open
  EXPECT_GE(window->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.999f);
  EXPECT_TRUE(HelperFunctions::IsAnimatorAtClipEnd(*window, 0));
  EXPECT_TRUE(HelperFunctions::IsAnimatorPlaying(*window, "Idle", 0))
      << "at its end, but not resting in Idle";

  window->SetBool("IsOpen", false);
  // A very short step is enough to be back in Idle. Only 0.01 s of that state has passed, so it is
  // not at its end either.
  window->Advance(0.01f);
  EXPECT_FALSE(HelperFunctions::IsAnimatorPlaying(*window, "Idle", 0));
  EXPECT_FALSE(HelperFunctions::IsAnimatorAtClipEnd(*window, 0)) << "Idle has just begun";
}

TEST_F(HelperFunctionsAnimatorTest, AtClipEndWaitsForATransitionToFinish) {
  engine::Animator* window = MakeWindowAnimator();
  // This puts the normalized time at about 1.5, past the end at 1.
  window->Advance(1.5f);  // Idle counts as a second long: well past its end
  EXPECT_TRUE(HelperFunctions::IsAnimatorAtClipEnd(*window, 0));
  window->SetBool("IsOpen", true);
  window->Advance(0.01f);
  ASSERT_TRUE(window->IsInTransition(0));
  // Idle's time is still past its end, so it is the running transition that makes the answer
  // false.
  EXPECT_FALSE(HelperFunctions::IsAnimatorAtClipEnd(*window, 0));
}

}  // namespace
