/*
 * Checks an animator that moves a displayed number towards a target over a set duration.
 * SetTargetValue starts a run, Update advances it and rewrites the text, and the tests read value,
 * text and progress between updates. Durations are written as multiples of the capped step, so a
 * number of Update calls corresponds to a known fraction of the animation.
 */
#include "helper_kit/UINumberTextAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ManualClockEngineTest.h"

namespace {

// One animator frame never advances more than this, whatever the frame length.
constexpr float kAnimatorTestStep = 0.01666666f;

/// An engine whose frames are half a second long, so every animator Update advances exactly one
/// capped step.
class UINumberTextAnimatorTest : public pftest::ManualClockEngineTest {
 protected:
  void SetUp() override {
    pftest::ManualClockEngineTest::SetUp();
    // One frame serves the whole test: its length stays 0.5 s, so repeated Update calls advance
    // one capped step apiece without another Frame.
    Frame(0.5);
  }
};

TEST_F(UINumberTextAnimatorTest, ResetIsIdleAndShowsTheValueAfterTheNextUpdate) {
  helperkit::UINumberTextAnimator animator;
  EXPECT_FLOAT_EQ(animator.Progress(), 1.0f);
  animator.SetText("old");
  // The arguments are the value, integer mode, the duration in seconds and the epsilon for
  // snapping to the target.
  animator.Reset(42.0, true, 0.3f, 0.001f);
  EXPECT_TRUE(animator.IsDone());
  EXPECT_FLOAT_EQ(animator.Progress(), 1.0f);
  EXPECT_EQ(animator.GetText(), "old");  // rewritten by Update only
  EXPECT_DOUBLE_EQ(animator.GetTargetValue(), 42.0);
  animator.Update();
  EXPECT_EQ(animator.GetText(), "42");
  EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), 42.0);

  helperkit::UINumberTextAnimator constructed(2.5, false, 0.3f, 0.001f);
  EXPECT_TRUE(constructed.IsDone());
  constructed.Update();
  EXPECT_EQ(constructed.GetText(), "2.5");
}

TEST_F(UINumberTextAnimatorTest, ALongFrameAdvancesOnlyOneCappedStep) {
  helperkit::UINumberTextAnimator animator(0.0, false, 1.0f, 0.001f);
  animator.SetTargetValue(100.0);
  animator.Update();  // the frame was 0.5 s long
  EXPECT_FLOAT_EQ(animator.Progress(), kAnimatorTestStep);
  EXPECT_NEAR(animator.GetCurrentValue(), 100.0 * kAnimatorTestStep, 1e-4);
  EXPECT_FALSE(animator.IsDone());
}

TEST_F(UINumberTextAnimatorTest, IntegerModeRoundsHalvesToEven) {
  // The halfway value is half the target, rounded: 5 gives 2.5, shown as 2, while 7 gives 3.5,
  // shown as 4.
  struct Case {
    double target;
    double shownAtHalfway;
    std::string text;
  };
  const std::vector<Case> cases = {
      {5.0, 2.0, "2"},     // 2.5
      {7.0, 4.0, "4"},     // 3.5
      {-5.0, -2.0, "-2"},  // -2.5
      {3.0, 2.0, "2"},     // 1.5
      {1.0, 0.0, "0"},     // 0.5
      {-1.0, 0.0, "0"},    // -0.5 shows no minus sign
      {9.0, 4.0, "4"},     // 4.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Two capped steps make up the whole animation, so one Update is exactly halfway.
    helperkit::UINumberTextAnimator animator(0.0, true, 2.0f * kAnimatorTestStep, 0.001f);
    animator.SetTargetValue(c.target);
    animator.Update();
    // The rounding checks below mean something only at the halfway point, where these odd targets
    // land on a tie.
    ASSERT_FLOAT_EQ(animator.Progress(), 0.5f);
    EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), c.shownAtHalfway);
    // The text needs its own check: negative zero compares equal to 0.0, so the value check would
    // not notice a "-0".
    EXPECT_EQ(animator.GetText(), c.text);
    animator.Update();
    EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), c.target);
    EXPECT_TRUE(animator.IsDone());
  }
}

TEST_F(UINumberTextAnimatorTest, RetargetingMidwayStartsFromTheShownValueForTheFullDuration) {
  helperkit::UINumberTextAnimator animator(0.0, false, 4.0f * kAnimatorTestStep, 0.001f);
  animator.SetTargetValue(10.0);
  animator.Update();
  animator.Update();
  ASSERT_DOUBLE_EQ(animator.GetCurrentValue(), 5.0);

  animator.SetTargetValue(20.0);
  // A new target resets progress but keeps the shown 5.0 as the starting point, so two of four
  // steps give 5 + 0.5 * 15 = 12.5.
  EXPECT_FLOAT_EQ(animator.Progress(), 0.0f);
  animator.Update();
  animator.Update();
  EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), 12.5);  // halfway from 5 to 20
  animator.Update();
  animator.Update();
  EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), 20.0);
  EXPECT_TRUE(animator.IsDone());
  EXPECT_EQ(animator.GetText(), "20");
}

TEST_F(UINumberTextAnimatorTest, TheSameTargetAgainDoesNotRestartTheAnimation) {
  helperkit::UINumberTextAnimator animator(0.0, false, 4.0f * kAnimatorTestStep, 0.001f);
  animator.SetTargetValue(8.0);
  animator.Update();
  animator.Update();
  // A restart from the shown 4.0 would leave the value at 6.0 after the two updates that follow;
  // the run must go on and reach 8.0.
  animator.SetTargetValue(8.0);
  EXPECT_FLOAT_EQ(animator.Progress(), 0.5f);
  animator.Update();
  animator.Update();
  EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), 8.0);
  EXPECT_FLOAT_EQ(animator.Progress(), 1.0f);
}

TEST_F(UINumberTextAnimatorTest, SnapsToTheTargetOnceWithinEpsilon) {
  // Epsilon 3 is larger than the remaining distance after three of four steps (2.5).
  helperkit::UINumberTextAnimator animator(0.0, false, 4.0f * kAnimatorTestStep, 3.0f);
  animator.SetTargetValue(10.0);
  animator.Update();
  EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), 2.5);
  animator.Update();
  // The second update leaves 5.0 to go, more than the epsilon of 3; the third leaves 2.5 and
  // therefore jumps to 10.
  animator.Update();
  EXPECT_DOUBLE_EQ(animator.GetCurrentValue(), 10.0);
  EXPECT_TRUE(animator.IsDone());
  // Snapping ends the run without filling up the progress, so IsDone and a Progress of 1 are not
  // interchangeable.
  EXPECT_FLOAT_EQ(animator.Progress(), 0.75f);
}

}  // namespace
