/*
 * Checks a timer by driving it through known steps and reading back its state, time spent, time
 * left and progress. The fixture's Frame call sets the deltas that the argument-free frame updates
 * read, so the time scale and Frame come before the timer calls in the tests that depend on them.
 * Steps given as plain dt arguments do not depend on the frame. Where one rule covers several
 * update methods or states, a table is run with new timers per row, so no count leaks from one row
 * to the next.
 */
#include "helper_kit/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/support/ManualClockEngineTest.h"

namespace {

/// Timers read the frame clocks of an engine on a hand-set clock, so every step is known exactly.
class TimerTest : public pftest::ManualClockEngineTest {};

using TimerOp = std::function<void(helperkit::Timer&)>;

// Pairs an update call with a label, so that SCOPED_TRACE can name the method when a shared loop
// fails.
struct NamedTimerOp {
  std::string name;
  TimerOp op;
};

// The step arguments are positive, so a timer that wrongly counted while disabled would show a
// non-zero TimeSpent.
std::vector<NamedTimerOp> TimerTestEveryUpdate() {
  return {
      {"Update()", [](helperkit::Timer& t) { t.Update(); }},
      {"Update(dt)", [](helperkit::Timer& t) { t.Update(0.5f); }},
      {"UpdateCustom", [](helperkit::Timer& t) { t.UpdateCustom(0.5f); }},
      {"UpdateInternal", [](helperkit::Timer& t) { t.UpdateInternal(0.5f); }},
      {"UpdateUnscaled", [](helperkit::Timer& t) { t.UpdateUnscaled(); }},
      {"UpdateUnscaledClamped", [](helperkit::Timer& t) { t.UpdateUnscaledClamped(1.0f); }},
      {"FixedUpdate", [](helperkit::Timer& t) { t.FixedUpdate(); }},
      {"FixedUpdateUnscaled", [](helperkit::Timer& t) { t.FixedUpdateUnscaled(); }},
      {"UpdateRealTime", [](helperkit::Timer& t) { t.UpdateRealTime(); }},
  };
}

TEST_F(TimerTest, NeverStartedTimerIsDoneAndIgnoresEveryUpdate) {
  // Without a frame of non-zero length the clock-driven updates would have nothing to add, and the
  // test would pass for the wrong reason.
  Frame(0.25);
  for (const NamedTimerOp& entry : TimerTestEveryUpdate()) {
    SCOPED_TRACE(entry.name);
    helperkit::Timer timer;
    entry.op(timer);
    EXPECT_EQ(timer.State(), helperkit::TimerState::Disabled);
    EXPECT_FALSE(timer.Elapsed());
    // A disabled timer reports full progress, so callers that wait for Progress to reach 1 do not
    // hang on a timer nobody started. Elapsed stays false all the same.
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 0.0f);
    EXPECT_FLOAT_EQ(timer.TimeSpent(), 0.0f);
  }
}

TEST_F(TimerTest, EachUpdateFollowsItsClock) {
  // The fixed step counts as game time: at scale 0.5 a step of 0.02 s takes 0.02 / 0.5 = 0.04 s of
  // real time, which is what FixedUpdateUnscaled is expected to add.
  GetEngine().Time().fixedDeltaTime = 0.02f;
  engine::Time::SetTimeScale(0.5f);
  Frame(0.1);  // real 0.1 s, game 0.05 s
  struct Case {
    std::string name;
    TimerOp op;
    float expected;
  };
  const std::vector<Case> cases = {
      {"Update() uses game time", [](helperkit::Timer& t) { t.Update(); }, 0.05f},
      {"UpdateUnscaled uses real time", [](helperkit::Timer& t) { t.UpdateUnscaled(); }, 0.1f},
      {"UpdateUnscaledClamped caps the step", [](helperkit::Timer& t) { t.UpdateUnscaledClamped(0.03f); },
       0.03f},
      {"UpdateUnscaledClamped below the cap", [](helperkit::Timer& t) { t.UpdateUnscaledClamped(1.0f); },
       0.1f},
      {"FixedUpdate uses the step length", [](helperkit::Timer& t) { t.FixedUpdate(); }, 0.02f},
      {"FixedUpdateUnscaled uses the step in real time", [](helperkit::Timer& t) { t.FixedUpdateUnscaled(); },
       0.04f},
      {"Update(dt)", [](helperkit::Timer& t) { t.Update(0.3f); }, 0.3f},
      {"UpdateCustom", [](helperkit::Timer& t) { t.UpdateCustom(0.3f); }, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    helperkit::Timer timer;
    // Ten seconds is far more than two steps of any row, so the timer is still running at the end.
    timer.Start(10.0f, false);
    c.op(timer);
    // The second call shows that an update adds to the count instead of overwriting it: with the
    // 0.03 cap the total is 0.06.
    c.op(timer);
    EXPECT_NEAR(timer.TimeSpent(), 2.0f * c.expected, 1e-6f);
    EXPECT_EQ(timer.State(), helperkit::TimerState::Running);
  }
}

TEST_F(TimerTest, GameTimeStopsWhilePaused) {
  // At scale 0 the 0.1 s frame has a game delta of 0, so Update adds nothing while UpdateUnscaled
  // still adds the full 0.1 s.
  engine::Time::SetTimeScale(0.0f);
  Frame(0.1);
  helperkit::Timer timer;
  timer.Start(1.0f, false);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.TimeSpent(), 0.0f);
  timer.UpdateUnscaled();
  EXPECT_NEAR(timer.TimeSpent(), 0.1f, 1e-6f);
}

// A timer elapses when its count is greater than its duration. With duration 0, steps of 0 leave 0
// > 0 false and the timer running; the step of 0.001 makes it true.
TEST_F(TimerTest, ZeroDurationElapsesOnlyOnAPositiveStep) {
  struct Step {
    float dt;
    helperkit::TimerState expected;
  };
  const std::vector<Step> steps = {{0.0f, helperkit::TimerState::Running},
                                   {0.0f, helperkit::TimerState::Running},
                                   {0.001f, helperkit::TimerState::Elapsed}};
  helperkit::Timer timer;
  timer.Start(0.0f, false);
  // There is no meaningful ratio for a duration of 0, so Progress answers 1 even while the state
  // is still Running.
  EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
  for (const Step& step : steps) {
    timer.Update(step.dt);
    EXPECT_EQ(timer.State(), step.expected);
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
  }
}

TEST_F(TimerTest, ElapsesOnlyWhenTheCountStrictlyExceedsTheDuration) {
  helperkit::Timer timer;
  timer.Start(1.0f, false);
  // Halves and quarters are exact in binary floating point, so 0.5 + 0.5 hits 1.0 precisely and
  // the boundary itself is tested, not a value near it.
  timer.Update(0.5f);
  EXPECT_FLOAT_EQ(timer.Progress(), 0.5f);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 0.5f);
  timer.Update(0.5f);
  EXPECT_EQ(timer.State(), helperkit::TimerState::Running);  // exactly 1.0: not past it yet
  timer.Update(0.25f);
  EXPECT_TRUE(timer.Elapsed());
  EXPECT_FLOAT_EQ(timer.TimeSpent(), 1.25f);  // keeps the overshoot
  EXPECT_GT(timer.TimeSpent(), timer.Duration());
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 0.0f);
  EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
  timer.Update(1.0f);  // an elapsed timer no longer counts
  EXPECT_FLOAT_EQ(timer.TimeSpent(), 1.25f);
}

TEST_F(TimerTest, StartRestartsFromZeroWithTheNewDuration) {
  helperkit::Timer timer;
  timer.Start(1.0f, false);
  timer.Update(0.75f);
  timer.Start(4.0f, false);
  EXPECT_EQ(timer.State(), helperkit::TimerState::Running);
  EXPECT_FLOAT_EQ(timer.TimeSpent(), 0.0f);
  EXPECT_FLOAT_EQ(timer.Duration(), 4.0f);
  // One second of the new four gives 0.25; had the earlier 0.75 s survived the restart, the result
  // would be 1.75 / 4.
  timer.Update(1.0f);
  EXPECT_FLOAT_EQ(timer.Progress(), 0.25f);
}

TEST_F(TimerTest, AddTimeLengthensWithoutChangingTheState) {
  helperkit::Timer timer;
  timer.Start(1.0f, false);
  timer.Update(1.5f);
  ASSERT_TRUE(timer.Elapsed());
  // The duration becomes 1 + 2 = 3 while the count stays at 1.5, giving a progress of 0.5 and 1.5
  // s left. The state stays Elapsed, so an elapsed timer can have time left after this call.
  timer.AddTime(2.0f);
  EXPECT_TRUE(timer.Elapsed());
  EXPECT_FLOAT_EQ(timer.Duration(), 3.0f);
  EXPECT_FLOAT_EQ(timer.Progress(), 0.5f);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 1.5f);

  helperkit::Timer stopped;
  // A timer that was never started has duration 0, so the added second is its whole duration, and
  // adding it does not start the timer.
  stopped.AddTime(1.0f);
  EXPECT_EQ(stopped.State(), helperkit::TimerState::Disabled);
  EXPECT_FLOAT_EQ(stopped.Duration(), 1.0f);
}

TEST_F(TimerTest, PauseAndUnpauseChangeOnlyTheirSourceStates) {
  struct Case {
    helperkit::TimerState from;
    helperkit::TimerState afterPause;
    helperkit::TimerState afterPauseThenUnpause;
    helperkit::TimerState afterUnpauseAlone;
  };
  using S = helperkit::TimerState;
  // Pausing an elapsed timer forgets that it had elapsed: Unpause always leads from Paused to
  // Running. Unpause on its own leaves Disabled and Elapsed untouched.
  const std::vector<Case> cases = {
      {S::Disabled, S::Disabled, S::Disabled, S::Disabled},
      {S::Running, S::Paused, S::Running, S::Running},
      {S::Elapsed, S::Paused, S::Running, S::Elapsed},
      {S::Paused, S::Paused, S::Running, S::Running},
  };
  // Reaches the wanted state through public calls: a step of 2.0 passes the duration of 1.0, a
  // step of 0.5 stays below it.
  auto make = [](S state) {
    helperkit::Timer t;
    if (state != S::Disabled) {
      t.Start(1.0f, false);
    }
    if (state == S::Elapsed || state == S::Paused) {
      t.Update(state == S::Elapsed ? 2.0f : 0.5f);
    }
    if (state == S::Paused) {
      t.Pause();
    }
    // Checks the setup itself, so a wrong starting state is not mistaken for a fault in Pause or
    // Unpause.
    EXPECT_EQ(t.State(), state);
    return t;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.from));
    helperkit::Timer paused = make(c.from);
    paused.Pause();
    EXPECT_EQ(paused.State(), c.afterPause);
    // A second timer is needed because the first has already left its source state.
    helperkit::Timer unpaused = make(c.from);
    unpaused.Unpause();
    EXPECT_EQ(unpaused.State(), c.afterUnpauseAlone);
    paused.Unpause();
    EXPECT_EQ(paused.State(), c.afterPauseThenUnpause);
  }
}

TEST_F(TimerTest, PausedTimerKeepsItsProgressAndElapsedOneReturnsAfterUnpause) {
  helperkit::Timer timer;
  timer.Start(2.0f, false);
  timer.Update(0.5f);
  timer.Pause();
  timer.Update(1.0f);
  // The step taken while paused is dropped: 0.5 of 2.0 is 0.25, where counting it would give 0.75.
  EXPECT_FLOAT_EQ(timer.Progress(), 0.25f);

  helperkit::Timer elapsed;
  elapsed.Start(1.0f, false);
  elapsed.Update(1.5f);
  elapsed.Pause();
  EXPECT_FLOAT_EQ(elapsed.Progress(), 1.0f);
  elapsed.Unpause();
  EXPECT_EQ(elapsed.State(), helperkit::TimerState::Running);
  // A zero step is enough here, because the kept count of 1.5 already exceeds the duration of 1.0.
  elapsed.Update(0.0f);
  EXPECT_TRUE(elapsed.Elapsed());
}

TEST_F(TimerTest, StopKeepsTheNumbersButReportsDone) {
  helperkit::Timer timer;
  timer.Start(2.0f, false);
  timer.Update(0.5f);
  timer.Stop();
  EXPECT_EQ(timer.State(), helperkit::TimerState::Disabled);
  EXPECT_FLOAT_EQ(timer.TimeSpent(), 0.5f);
  EXPECT_FLOAT_EQ(timer.Duration(), 2.0f);
  // The numbers alone would give 0.5 / 2.0 = 0.25; the Disabled state overrides them.
  EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
}

TEST_F(TimerTest, RealTimeUpdateMeasuresFromItsStartReadingAcrossPauses) {
  // Puts the clock at 3 s before either timer starts, so the two ways of measuring give different
  // results.
  Frame(3.0);
  helperkit::Timer fromStart;  // no start reading: measures real time since application start
  fromStart.Start(5.0f, false);
  helperkit::Timer fromNow;
  fromNow.Start(5.0f, true);
  EXPECT_TRUE(fromNow.IsRealTime());
  fromNow.Pause();

  // The clock is read live, frames or not.
  Clock().Advance(1.0);
  fromStart.UpdateRealTime();
  fromNow.UpdateRealTime();  // paused: does not count
  EXPECT_FLOAT_EQ(fromStart.TimeSpent(), 4.0f);
  EXPECT_FLOAT_EQ(fromNow.TimeSpent(), 0.0f);

  fromNow.Unpause();
  Clock().Advance(1.5);
  // UpdateRealTime sets the count from the clock instead of adding to it: the second reading gives
  // 5.5, not 4.0 + 5.5.
  fromStart.UpdateRealTime();
  fromNow.UpdateRealTime();
  EXPECT_TRUE(fromStart.Elapsed());            // 5.5 s since start
  EXPECT_FLOAT_EQ(fromNow.TimeSpent(), 2.5f);  // the paused second counts too
  EXPECT_EQ(fromNow.State(), helperkit::TimerState::Running);
}

}  // namespace
