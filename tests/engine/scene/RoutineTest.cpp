/*
 * Starts small coroutines on a component and checks, through a log of "what@frame" entries, in
 * which frame the engine resumes them; a second fixture checks the clock that the timed waits
 * depend on. StartCoroutine runs a routine at once up to its first wait, and RunFrames drives the
 * rest in frames of 1/60 s. The frame count starts at 0 in each test, so the numbers in the
 * expected entries shift when a RunFrames call is added or removed before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts the marks of all probes outside the objects, because a probe's own log is gone once the
// probe is destroyed. It is not reset between tests, so compare it with a value saved earlier in
// the same test.
int g_routineMarks = 0;

/// Runs one of several scripted routines and records the frame at each resume.
class RoutineProbe : public engine::Component {
  PF_COMPONENT(RoutineProbe, engine::Component)

 public:
  std::vector<std::string> log;

  void Mark(const std::string& what) {
    ++g_routineMarks;
    log.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
  }

  engine::Routine Frames() {
    Mark("start");
    co_await engine::NextFrame{};
    Mark("next");
    co_await engine::NextFrame{};
    Mark("next");
  }
  engine::Routine GameSeconds() {
    co_await engine::WaitForSeconds{0.1f};
    Mark("game");
  }
  engine::Routine RealSeconds() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    Mark("real");
  }
  engine::Routine Child() {
    Mark("child");
    co_await engine::NextFrame{};
    Mark("child-done");
  }
  engine::Routine Parent() {
    Mark("parent");
    co_await Child();
    Mark("parent-done");
  }
  engine::Routine Immediate() {
    Mark("immediate");
    // Makes this a coroutine although it has nothing to wait for; without a co_ keyword it would
    // be a plain function that lacks its return value.
    co_return;
  }
  engine::Routine Forever() {
    while (true) {
      Mark("tick");
      co_await engine::NextFrame{};
    }
  }
  engine::Routine UntilFlag() {
    // The predicate reads flag through the captured probe, so a test can set it between two frames
    // and the wait ends in the next one.
    co_await engine::WaitUntil{[this] { return flag; }};
    Mark("flag");
  }
  engine::Routine EndOfFrameThenFixed() {
    co_await engine::WaitForEndOfFrame{};
    Mark("end");
    co_await engine::WaitForFixedUpdate{};
    Mark("fixed");
  }
  bool flag = false;
};

PF_DEFINE_COMPONENT(RoutineProbe) {}

class RoutineTest : public pftest::EngineTest {
 protected:
  RoutineProbe* MakeProbe() {
    engine::GameObject* object = engine::GameObject::Create("routines");
    return object->AddComponent<RoutineProbe>();
  }
};

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  RunFrames(1);
  RoutineProbe* probe = MakeProbe();
  probe->StartCoroutine(probe->Frames());
  // Frames 2 and 3 bring the two remaining marks. The routine has ended by then, so frame 4 adds
  // no entry.
  RunFrames(3);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"start@1", "next@2", "next@3"}));
}

TEST_F(RoutineTest, GameSecondsStopWhileTheTimeScaleIsZeroButRealSecondsGoOn) {
  RoutineProbe* probe = MakeProbe();
  engine::Time::SetTimeScale(0.0f);
  probe->StartCoroutine(probe->GameSeconds());
  probe->StartCoroutine(probe->RealSeconds());
  RunFrames(30);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"real@6"})) << "six 1/60 s frames pass 0.1 s";
  engine::Time::SetTimeScale(1.0f);
  // The game wait gained no time in frames 1 to 30, so the six frames it needs are 31 to 36.
  RunFrames(10);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"real@6", "game@36"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAtOnceAndResumesWhenItEnds) {
  RoutineProbe* probe = MakeProbe();
  RunFrames(1);
  probe->StartCoroutine(probe->Parent());
  EXPECT_EQ(probe->log, (std::vector<std::string>{"parent@1", "child@1"}));
  RunFrames(1);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"parent@1", "child@1", "child-done@2", "parent-done@2"}));
  EXPECT_EQ(GetEngine().Runtime().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsGivesNoHandle) {
  RoutineProbe* probe = MakeProbe();
  engine::RoutineHandle handle = probe->StartCoroutine(probe->Immediate());
  // The routine has already ended when StartCoroutine returns, so there is nothing left for a
  // handle to refer to.
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(probe->log.size(), 1u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponent) {
  RoutineProbe* probe = MakeProbe();
  // Ticks once on starting, once in frame 1 and once in frame 2 with the component disabled, which
  // gives the three entries expected below.
  probe->StartCoroutine(probe->Forever());
  RunFrames(1);
  probe->SetEnabled(false);
  RunFrames(1);
  EXPECT_EQ(probe->log.size(), 3u) << "disabling the component does not stop its routines";
  probe->GetGameObject().SetActive(false);
  RunFrames(2);
  EXPECT_EQ(probe->log.size(), 3u) << "deactivating the object does";
  // Reactivating does not bring the first routine back. If it did, two routines would tick in the
  // frame of the destruction and the count below would rise by 2 instead of 1.
  probe->GetGameObject().SetActive(true);
  probe->StartCoroutine(probe->Forever());
  // Saved after the start, so the new routine's immediate tick is already included.
  int before = g_routineMarks;
  engine::Ref<RoutineProbe> handle(probe);
  engine::Destroy(&probe->GetGameObject());
  RunFrames(3);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(g_routineMarks, before + 1) << "it still runs in the frame the object is destroyed in";
  EXPECT_EQ(GetEngine().Runtime().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  RoutineProbe* probe = MakeProbe();
  probe->GetGameObject().SetActive(false);
  EXPECT_FALSE(probe->StartCoroutine(probe->Forever()).IsValid());
  EXPECT_TRUE(probe->log.empty());
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, StopByHandleAndConditionsAndFramePhases) {
  RoutineProbe* probe = MakeProbe();
  engine::RoutineHandle forever = probe->StartCoroutine(probe->Forever());
  probe->StartCoroutine(probe->UntilFlag());
  RunFrames(2);
  probe->StopCoroutine(forever);
  EXPECT_FALSE(GetEngine().Runtime().Routines().IsRunning(forever));
  probe->flag = true;
  RunFrames(1);
  EXPECT_EQ(probe->log.back(), "flag@3");
  EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), std::string("tick@3")), 0);

  probe->log.clear();
  GetEngine().Time().fixedDeltaTime = 1.0f;  // the next physics step is a second away
  probe->StartCoroutine(probe->EndOfFrameThenFixed());
  RunFrames(1);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"end@4"}));
  // With a step as long as a frame, frame 5 has enough game time for a physics step, and that ends
  // the second wait.
  GetEngine().Time().fixedDeltaTime = 1.0f / 60.0f;
  RunFrames(1);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"end@4", "fixed@5"}));
}

class ClockTest : public pftest::EngineTest {};

TEST_F(ClockTest, GameDeltaIsScaledAndCappedAndFixedStepsFollowIt) {
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);
  engine::Time::SetTimeScale(0.5f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 120.0f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);
  // Uncapped, this frame would last 100 / 60 s, about 1.67 s of game time.
  engine::Time::SetTimeScale(100.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 3.0f) << "a frame's game delta is capped at 1/3 s";
  EXPECT_EQ(engine::Time::FrameCount(), 3);
}

TEST_F(ClockTest, FixedStepsRunAsManyAsFitAndNoneAtTimeScaleZero) {
  struct Counter : engine::EngineSystem {
    int steps = 0;
    void OnPhysicsStep(float) override { ++steps; }
  };
  // The engine takes ownership of the system; the reference is for reading the count while the
  // engine lives.
  Counter& counter = GetEngine().AddSystem(std::make_unique<Counter>());
  RunFrames(60);  // one second at 1/60 s frames, steps of 0.02 s
  EXPECT_EQ(counter.steps, 50);
  // Frames without game time add no steps, while the unscaled clock runs on for a second second,
  // to 2 s.
  engine::Time::SetTimeScale(0.0f);
  RunFrames(60);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_FLOAT_EQ(engine::Time::RealtimeSinceStartup(), 2.0f);
}

}  // namespace
