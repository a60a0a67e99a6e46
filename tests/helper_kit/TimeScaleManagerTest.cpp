/*
 * Checks how TimeScaleManager drives the engine's global time scale from counted pauses, the
 * window focus and slow-motion curves. The tests call its static functions, run frames and read
 * the outcome from engine::Time. The manager sets the scale anew as frames run, so a value written
 * elsewhere does not last. The physics step shrinks along with slow motion but keeps its default
 * length during a pause.
 */
#include "helper_kit/TimeScaleManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace {

/// An engine with one live TimeScaleManager (1 s slow motions, threshold 0.5).
class TimeScaleManagerTest : public pftest::EngineTest {
 protected:
  // The assertion runs before any frame: the manager is the instance as soon as its component is
  // added, so tests can use the static functions straight away.
  void SetUp() override {
    pftest::EngineTest::SetUp();
    m_manager = MakeManager();
    ASSERT_EQ(helperkit::TimeScaleManager::Instance(), m_manager);
  }
  // Without an argument the manager has no curves. Tests of slow motion fill the list before
  // starting one, since the start picks a curve from it by index.
  static helperkit::TimeScaleManager* MakeManager(std::vector<engine::AnimationCurve> curves = {}) {
    engine::GameObject* object = engine::GameObject::Create("TimeScale");
    auto* manager = object->AddComponent<helperkit::TimeScaleManager>();
    manager->m_slowMotionTimeScaleCurves = std::move(curves);
    return manager;
  }
  helperkit::TimeScaleManager& Manager() { return *m_manager; }
  static float Scale() { return engine::Time::TimeScale(); }

 private:
  helperkit::TimeScaleManager* m_manager = nullptr;
};

TEST_F(TimeScaleManagerTest, NestedPausesNeedAsManyUnpauses) {
  helperkit::TimeScaleManager::Pause();
  EXPECT_EQ(Scale(), 0.0f);  // at once, before the manager's frame
  helperkit::TimeScaleManager::Pause();
  RunFrames(2);
  // The count goes from 2 to 1, so the game stays frozen; only the step to 0 releases it.
  helperkit::TimeScaleManager::Unpause();
  RunFrames(2);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);
  helperkit::TimeScaleManager::Unpause();
  EXPECT_EQ(Scale(), 1.0f);
  RunFrames(1);
  EXPECT_EQ(Scale(), 1.0f);

  // An unpause with no pause held is ignored: the next pause still freezes the game.
  helperkit::TimeScaleManager::Unpause();
  // The count stops at 0. If it fell to -1, the following Pause would only bring it back to 0 and
  // freeze nothing.
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  helperkit::TimeScaleManager::Pause();
  RunFrames(1);
  EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(TimeScaleManagerTest, IsPausedFollowsEveryCauseOfAFrozenGame) {
  struct Case {
    const char* name;
    bool pause;
    bool focused;
    bool expectPaused;
  };
  // Paused is expected when a pause is held, the focus is lost, or both.
  const std::vector<Case> cases = {
      {"running", false, true, false},
      {"held pause", true, true, true},
      {"lost focus", false, false, true},
      {"both", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.pause) {
      helperkit::TimeScaleManager::Pause();
    }
    GetEngine().SetFocused(c.focused);
    RunFrames(1);
    EXPECT_EQ(helperkit::TimeScaleManager::IsPaused(), c.expectPaused);
    EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), c.pause ? 1 : 0);  // focus leaves the count alone
    // Brings the count back to 0, so that no case inherits a pause from the one before.
    if (c.pause) {
      helperkit::TimeScaleManager::Unpause();
    }
    GetEngine().SetFocused(true);
    RunFrames(1);  // regaining the focus resumes at once
    EXPECT_EQ(Scale(), 1.0f);
  }
}

TEST_F(TimeScaleManagerTest, ATimeScaleSetElsewhereLastsOneFrame) {
  engine::Time::SetTimeScale(0.3f);
  RunFrames(1);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScaleManagerTest, PauseNotificationsAreRaisedOncePerTransition) {
  int pauses = 0;
  int unpauses = 0;
  helperkit::TimeScaleManager::OnPause.Add(&Manager(), [&] { ++pauses; });
  helperkit::TimeScaleManager::OnUnpause.Add(&Manager(), [&] { ++unpauses; });
  RunFrames(2);
  // Frames that change nothing raise neither notification.
  EXPECT_EQ(pauses + unpauses, 0);
  helperkit::TimeScaleManager::Pause();
  RunFrames(5);
  EXPECT_EQ(pauses, 1);
  helperkit::TimeScaleManager::Unpause();
  RunFrames(5);
  EXPECT_EQ(unpauses, 1);
  GetEngine().SetFocused(false);
  RunFrames(3);
  GetEngine().SetFocused(true);
  RunFrames(3);
  // Losing and regaining the focus raises the same pair as Pause and Unpause, which brings each
  // counter to 2.
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(unpauses, 2);
  // The physics step keeps its default length while frozen.
  helperkit::TimeScaleManager::Pause();
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScaleManagerTest, ASecondManagerDestroysItselfAndANewOneStartsClean) {
  helperkit::TimeScaleManager* second = MakeManager();
  // A Ref reads as null once its object is destroyed, whereas the plain pointer `second` must not
  // be used after the next frame.
  engine::Ref<engine::GameObject> secondObject(&second->GetGameObject());
  RunFrames(1);
  EXPECT_EQ(secondObject.Get(), nullptr);
  EXPECT_EQ(helperkit::TimeScaleManager::Instance(), &Manager());

  // A pause left behind by a manager that is gone (an old scene or engine) does not freeze the
  // next one.
  helperkit::TimeScaleManager::Pause();
  // Leaves a held pause and a requested slow motion behind, the two states that a new manager must
  // not take over.
  helperkit::TimeScaleManager::SetSlowMotionEnabled(true, 0);
  engine::Destroy(&Manager().GetGameObject());
  RunFrames(1);
  EXPECT_EQ(helperkit::TimeScaleManager::Instance(), nullptr);
  helperkit::TimeScaleManager* next = MakeManager();
  EXPECT_EQ(helperkit::TimeScaleManager::Instance(), next);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  EXPECT_FALSE(helperkit::TimeScaleManager::IsSlowMotionEnabled());
  RunFrames(1);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(TimeScaleManagerTest, SlowMotionStartsOnItsOwnCurve) {
  // Flat curves of 1 and 0.25: the scale tells at any moment which curve is running, whatever the
  // timer reads.
  Manager().m_slowMotionTimeScaleCurves = {engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f),
                                           engine::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 0.25f)};
  helperkit::TimeScaleManager::StartSlowMotion(false, 1);
  EXPECT_FLOAT_EQ(Scale(), 0.25f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Scale(), 0.25f);
  // The physics step follows the scale: 0.25 * 0.02 = 0.005 s.
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.25f * 0.02f);
  // A second start while one runs changes nothing.
  helperkit::TimeScaleManager::StartSlowMotion(false, 0);
  // Had the second start switched to curve 0, the scale would be 1.
  EXPECT_FLOAT_EQ(Scale(), 0.25f);

  // In scaled time the same second would need four times as many frames at 0.25, and the slow
  // motion would still be running here.
  RunFrames(70);  // past the 1 s duration (real time): back to normal
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(helperkit::TimeScaleManager::SlowMotionTimer().State(), helperkit::TimerState::Disabled);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScaleManagerTest, ARequestedSlowMotionHoldsAtTheLowestPointUntilReleased) {
  // Down from 1 to 0.2 at half time, then back up.
  engine::AnimationCurve dip({engine::Keyframe{0.0f, 1.0f, 0.0f, 0.0f, true},
                              engine::Keyframe{0.5f, 0.2f, 0.0f, 0.0f, true},
                              engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f, true}});
  Manager().m_slowMotionTimeScaleCurves = {dip};
  helperkit::TimeScaleManager::SetSlowMotionEnabled(true, 0);
  EXPECT_TRUE(helperkit::TimeScaleManager::IsSlowMotionEnabled());
  std::vector<float> scales;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    scales.push_back(Scale());
  }
  // Equal neighbours are allowed because the scale stands still once it reaches the lowest point.
  for (size_t i = 1; i < scales.size(); ++i) {
    EXPECT_LE(scales[i], scales[i - 1]) << "frame " << i;  // only ever down while waiting
  }
  EXPECT_FLOAT_EQ(scales.back(), 0.2f);
  // The timer is held at the lowest point rather than ended, so the release below can carry on
  // from there.
  EXPECT_EQ(helperkit::TimeScaleManager::SlowMotionTimer().State(), helperkit::TimerState::Paused);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.2f * 0.02f);

  helperkit::TimeScaleManager::SetSlowMotionEnabled(false, 0);
  // Ten frames after the release the scale is part of the way up the second half of the curve; the
  // next 40 take it past the end.
  RunFrames(10);
  EXPECT_GT(Scale(), 0.2f);
  EXPECT_LT(Scale(), 1.0f);
  RunFrames(40);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(helperkit::TimeScaleManager::SlowMotionTimer().State(), helperkit::TimerState::Disabled);
}

TEST_F(TimeScaleManagerTest, LosingTheFocusAbandonsARunningSlowMotion) {
  Manager().m_slowMotionTimeScaleCurves = {engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f)};
  helperkit::TimeScaleManager::StartSlowMotion(false, 0);
  RunFrames(5);
  GetEngine().SetFocused(false);
  RunFrames(1);
  EXPECT_EQ(helperkit::TimeScaleManager::SlowMotionTimer().State(), helperkit::TimerState::Disabled);
  GetEngine().SetFocused(true);
  // Regaining the focus does not resume the slow motion; otherwise the scale would be 0.5 again.
  RunFrames(1);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(TimeScaleManagerTest, AMissingCurveWarnsAndRunsAtNormalSpeed) {
  // The manager has no curves, so index 3 finds none. The warning comes with the call itself,
  // before a frame has run.
  helperkit::TimeScaleManager::StartSlowMotion(false, 3);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "slow-motion curve missing"));
  RunFrames(1);
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
