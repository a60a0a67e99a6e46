/*
 * Drives tweens and sequences inside a running engine by creating them, stepping frames and
 * reading back the target's values or the order of recorded callbacks. The frame counts rest on a
 * fixed step of 1/60 s, so 30 frames are half a second, and many checks for completion run a frame
 * or more past the end. A Tween or Sequence is a handle to something the tween system advances. On
 * completion it is killed unless auto-kill is off, and the handle then reports inactive. The
 * easing test needs no frames and evaluates the curves directly.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

// Gives a test one object to move and a log for callbacks to append to. T() and X() dereference
// m_object, so they must not be used once that object has been destroyed.
class TweenTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first so that the engine is there when the object is created.
    EngineTest::SetUp();
    m_object = engine::GameObject::Create("Moved");
  }
  engine::Transform& T() { return m_object->GetTransform(); }
  float X() { return T().GetLocalPosition().x; }
  std::vector<std::string> m_calls;
  engine::GameObject* m_object = nullptr;
};

TEST(EasingTest, EveryEaseRunsFromExactlyZeroToExactlyOne) {
  // Walking the enum's registered members means a newly registered ease is tested without touching
  // this loop. The ends are compared exactly, because a tween must land on its end value and not
  // merely near it.
  for (const auto& member : engine::EnumMembers<engine::Ease>()) {
    SCOPED_TRACE(std::string(member.name));
    EXPECT_EQ(engine::Easing::Evaluate(member.value, 0.0f), 0.0f);
    EXPECT_EQ(engine::Easing::Evaluate(member.value, 1.0f), 1.0f);
    EXPECT_EQ(engine::Easing::Evaluate(member.value, -2.0f), 0.0f) << "progress is clamped";
    EXPECT_EQ(engine::Easing::Evaluate(member.value, 3.0f), 1.0f);
  }
  struct Mid {
    engine::Ease ease;
    float t;
    float expected;
  };
  // Points inside the curve tell the shapes apart. InBounce mirrors OutBounce, 1 - 0.765625 =
  // 0.234375. InBack dips below 0 and OutElastic passes 1, so the result itself must not be
  // clamped, just the progress.
  const std::vector<Mid> mids = {
      {engine::Ease::Linear, 0.5f, 0.5f},         {engine::Ease::InQuad, 0.5f, 0.25f},
      {engine::Ease::OutQuad, 0.5f, 0.75f},       {engine::Ease::InOutQuad, 0.25f, 0.125f},
      {engine::Ease::InCubic, 0.5f, 0.125f},      {engine::Ease::InSine, 0.5f, 0.2928932f},
      {engine::Ease::OutBounce, 0.5f, 0.765625f}, {engine::Ease::InBounce, 0.5f, 0.234375f},
      {engine::Ease::InBack, 0.5f, -0.0876975f},  {engine::Ease::OutElastic, 0.5f, 1.015625f},
      {engine::Ease::InOutSine, 0.5f, 0.5f},      {engine::Ease::InOutExpo, 0.5f, 0.5f},
  };
  for (const Mid& m : mids) {
    SCOPED_TRACE(engine::EnumName(m.ease));
    EXPECT_NEAR(engine::Easing::Evaluate(m.ease, m.t), m.expected, 1e-5f);
  }
}

TEST_F(TweenTest, TweensRunOnRealTimeWhileTheGameIsPaused) {
  engine::TweenSystem::Init();
  // A second Init has to be harmless.
  engine::TweenSystem::Init();
  EXPECT_TRUE(engine::TweenSystem::IsInitialized());
  // With the time scale at 0, game time stops while real time runs on. Tweens follow real time by
  // default, and SetUpdate(false) below ties one to game time.
  engine::Time::SetTimeScale(0.0f);
  engine::Tween ui = engine::Tween::LocalMove(T(), Vector3(10, 0, 0), 1.0f);
  engine::GameObject* other = engine::GameObject::Create("Other");
  engine::Tween game =
      engine::Tween::LocalMove(other->GetTransform(), Vector3(10, 0, 0), 1.0f).SetUpdate(false);
  RunFrames(30);
  // OutQuad at 0.5 is 0.75, so the move from 0 to 10 stands at 7.5.
  EXPECT_NEAR(X(), 7.5f, 1e-3f) << "half way on OutQuad, the default ease";
  EXPECT_NEAR(ui.Elapsed(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(other->GetTransform().GetLocalPosition().x, 0.0f) << "game time stands still";
  EXPECT_TRUE(game.IsPlaying());
  RunFrames(31);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FALSE(ui.IsActive()) << "killed once complete";
}

TEST_F(TweenTest, CompletionAndKillCallbacksAndTheHandleDying) {
  engine::Tween t = engine::Tween::LocalMove(T(), Vector3(5, 0, 0), 0.1f)
                        .SetEase(engine::Ease::Linear)
                        .OnStart([this] { m_calls.push_back("start"); })
                        .OnComplete([this] { m_calls.push_back("complete"); })
                        .OnKill([this] { m_calls.push_back("kill"); });
  EXPECT_FLOAT_EQ(t.Duration(), 0.1f);
  // Three of the six frames that 0.1 s takes: half way, with OnStart already called and nothing
  // else.
  RunFrames(3);
  EXPECT_NEAR(X(), 2.5f, 1e-3f);
  EXPECT_EQ(m_calls, (std::vector<std::string>{"start"}));
  RunFrames(4);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_EQ(m_calls, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
  // A dead handle does nothing, whatever is asked of it.
  t.Restart();
  t.Kill();
  t.SetEase(engine::Ease::InQuad).SetLoops(3);
  RunFrames(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_EQ(m_calls.size(), 3u);
  // A default-constructed handle refers to no tween and behaves like a dead one, with a duration
  // of 0.
  engine::Tween none;
  none.Complete();
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenTest, PauseCompleteAndKillFromCode) {
  engine::Tween t = engine::Tween::LocalMove(T(), Vector3(10, 0, 0), 1.0f)
                        .SetEase(engine::Ease::Linear)
                        .OnComplete([this] { m_calls.push_back("complete"); })
                        .OnKill([this] { m_calls.push_back("kill"); });
  RunFrames(6);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  RunFrames(10);
  EXPECT_NEAR(X(), 1.0f, 1e-3f) << "paused";
  t.Play();
  RunFrames(6);
  EXPECT_NEAR(X(), 2.0f, 1e-3f);
  // Complete() acts at once, without a frame being run: it jumps to the end value, then calls
  // OnComplete and, as auto-kill is on, OnKill.
  t.Complete();
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(m_calls, (std::vector<std::string>{"complete", "kill"}));

  m_calls.clear();
  engine::Tween k = engine::Tween::LocalMove(T(), Vector3(0, 0, 0), 1.0f)
                        .OnComplete([this] { m_calls.push_back("complete"); })
                        .OnKill([this] { m_calls.push_back("kill"); });
  RunFrames(3);
  k.Kill();
  const float left = X();
  RunFrames(3);
  EXPECT_FLOAT_EQ(X(), left) << "a killed tween stops where it was";
  EXPECT_EQ(m_calls, (std::vector<std::string>{"kill"}));

  m_calls.clear();
  engine::Tween c = engine::Tween::LocalMove(T(), Vector3(-3, 0, 0), 1.0f)
                        .OnComplete([this] { m_calls.push_back("complete"); })
                        .OnKill([this] { m_calls.push_back("kill"); });
  // Kill(true) completes first, so the target reaches -3 although no frame has run since the tween
  // was made. The plain Kill() above leaves the target part way and skips OnComplete.
  c.Kill(true);
  EXPECT_FLOAT_EQ(X(), -3.0f);
  EXPECT_EQ(m_calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, SequencesRunStepsIntervalsAndCallbacksInOrder) {
  engine::Sequence s = engine::Sequence::Create();
  // Appended steps follow one another: move 0 to 0.5 s, pause to 0.75 s, callback, second move to
  // 1.25 s. InsertCallback takes a time from the start of the sequence and does not lengthen it.
  // At 60 frames a second the log entries fall on frames 6, 30, 45 and 75.
  s.Append(engine::Tween::LocalMove(T(), Vector3(10, 0, 0), 0.5f)
               .SetEase(engine::Ease::Linear)
               .OnComplete([this] {
                 m_calls.push_back("first done at " + std::to_string(engine::Time::FrameCount()));
               }))
      .AppendInterval(0.25f)
      .AppendCallback(
          [this] { m_calls.push_back("after the pause at " + std::to_string(engine::Time::FrameCount())); })
      .Append(engine::Tween::LocalMove(T(), Vector3(20, 0, 0), 0.5f).SetEase(engine::Ease::Linear))
      .InsertCallback(0.1f,
                      [this] { m_calls.push_back("early at " + std::to_string(engine::Time::FrameCount())); })
      .OnComplete(
          [this] { m_calls.push_back("sequence done at " + std::to_string(engine::Time::FrameCount())); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  RunFrames(15);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  RunFrames(30);  // 0.75 s: the pause is over
  EXPECT_FLOAT_EQ(X(), 10.0f);
  RunFrames(15);  // 1 s: half way through the second move, which starts where the first ended
  // The second tween was made while x was 0, but its start is read when its step begins. Starting
  // from 10 gives 15 here; starting from 0 would give 10.
  EXPECT_NEAR(X(), 15.0f, 1e-3f);
  RunFrames(20);
  EXPECT_FLOAT_EQ(X(), 20.0f);
  EXPECT_EQ(m_calls, (std::vector<std::string>{"early at 6", "first done at 30", "after the pause at 45",
                                               "sequence done at 75"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindAndAPrependedIntervalWaits) {
  int calls = 0;
  engine::Sequence s = engine::Sequence::Create();
  // One loop lasts 0.5 s: the prepended interval pushes the move, the joined scale and the
  // callback back by 0.25 s.
  s.Append(engine::Tween::LocalMove(T(), Vector3(10, 0, 0), 0.25f).SetEase(engine::Ease::Linear))
      .Join(engine::Tween::Scale(T(), 2.0f, 0.25f).SetEase(engine::Ease::Linear))
      .AppendCallback([&calls] { ++calls; })
      .PrependInterval(0.25f)
      .SetLoops(2);
  RunFrames(15);
  EXPECT_FLOAT_EQ(X(), 0.0f) << "still in the prepended interval";
  RunFrames(14);  // 0.483 s
  // Frame 29 is 14 frames into a move of 15, so x is 10 * 14 / 15 = 28 / 3.
  EXPECT_NEAR(X(), 28.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(T().GetLocalScale().y, 1.0f + 14.0f / 15.0f, 1e-4f) << "joined: runs beside the move";
  // Frame 33 is 0.05 s into the second loop, inside its interval, so both targets must already
  // have been rewound.
  RunFrames(4);
  EXPECT_FLOAT_EQ(X(), 0.0f) << "the second loop starts from the beginning again";
  EXPECT_FLOAT_EQ(T().GetLocalScale().x, 1.0f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(calls, 2) << "the callback runs in every loop";
  EXPECT_FALSE(s.IsActive());
}

struct LoopCase {
  const char* name;
  int loops;
  engine::LoopType type;
  float end;
};

TEST_F(TweenTest, LoopsRestartReturnOrBuildOn) {
  const std::vector<LoopCase> cases = {
      {"restart ends at the end", 3, engine::LoopType::Restart, 4.0f},
      {"yoyo twice ends where it began", 2, engine::LoopType::Yoyo, 0.0f},
      {"yoyo three times ends at the far end", 3, engine::LoopType::Yoyo, 4.0f},
      {"incremental goes on from each end", 3, engine::LoopType::Incremental, 12.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The tween starts from the current position, so the end of the previous case has to be
    // cleared before the next one is made.
    T().SetLocalPosition(Vector3::Zero());
    engine::Tween t = engine::Tween::LocalMove(T(), Vector3(4, 0, 0), 0.25f)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .SetAutoKill(false);
    // Duration() counts the loops, 0.75 s for three, while Duration(false) gives a single loop.
    EXPECT_FLOAT_EQ(t.Duration(), 0.25f * static_cast<float>(c.loops));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.25f);
    RunFrames(21);  // 0.35 s: into the second loop
    EXPECT_EQ(t.CompletedLoops(), 1);
    RunFrames(60);
    EXPECT_NEAR(X(), c.end, 1e-4f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "kept: auto-kill is off";
    t.Restart();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // With auto-kill off, the restarted tween would go on playing and move the same object during
    // the next case.
    t.Kill();
  }
  engine::Tween forever = engine::Tween::LocalMove(T(), Vector3(1, 0, 0), 0.1f).SetLoops(-1);
  RunFrames(120);
  forever.Complete();
  EXPECT_TRUE(forever.IsPlaying()) << "a tween that loops for ever cannot be completed";
  EXPECT_TRUE(std::isinf(forever.Duration()));
}

TEST_F(TweenTest, FromRelativeDelayAndTheOtherTargets) {
  T().SetLocalPosition(Vector3(1, 0, 0));
  // The returned handle is dropped here and below; the tween system keeps the tween running
  // without it.
  engine::Tween::LocalMove(T(), Vector3(9, 0, 0), 0.5f).From();
  EXPECT_FLOAT_EQ(X(), 9.0f) << "From jumps to its value at once";
  RunFrames(31);
  EXPECT_FLOAT_EQ(X(), 1.0f) << "and ends where the target was";

  engine::Tween::LocalMove(T(), Vector3(2, 0, 0), 0.25f).SetRelative().SetDelay(0.5f);
  // After 29 frames, 0.483 s, the 0.5 s delay is still on. After 17 more, 0.767 s, the delay and
  // the 0.25 s move are both over, at 1 + 2 = 3.
  RunFrames(29);
  EXPECT_FLOAT_EQ(X(), 1.0f) << "waiting out the delay";
  RunFrames(17);
  EXPECT_FLOAT_EQ(X(), 3.0f) << "relative to where it started";

  engine::GameObject* panel = engine::GameObject::Create("Panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* image = panel->AddComponent<engine::Image>();
  image->SetFillAmount(0.0f);
  engine::Tween::Fade(*group, 0.0f, 0.2f);
  engine::Tween::Fade(static_cast<engine::Graphic&>(*image), 0.5f, 0.2f);
  engine::Tween::FillAmount(*image, 1.0f, 0.2f);
  engine::Tween::LocalRotate(T(), Vector3(0, 0, 350), 0.2f);
  float value = -1.0f;
  // A value tween has no target of its own. The last argument names an owner whose destruction
  // ends it, and null means there is none.
  engine::Tween::Value(
      2.0f, 4.0f, 0.2f, [&value](float v) { value = v; }, nullptr);
  RunFrames(13);
  EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_NEAR(T().GetLocalEulerAngles().z, 350.0f, 1e-3f) << "the short way round: through 360";
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
  engine::Tween t = engine::Tween::LocalMove(T(), Vector3(10, 0, 0), 1.0f)
                        .OnUpdate([this] { m_calls.push_back("update"); })
                        .OnComplete([this] { m_calls.push_back("complete"); })
                        .OnKill([this] { m_calls.push_back("kill"); });
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  engine::Tween v = engine::Tween::Value(
      0, 1, 1.0f, [this](float) { m_calls.push_back("value"); }, owner);
  engine::Sequence s = engine::Sequence::Create();
  s.Append(engine::Tween::Scale(owner->GetTransform(), 3.0f, 0.5f)).AppendCallback([this] {
    m_calls.push_back("seq");
  });
  RunFrames(2);
  EXPECT_TRUE(engine::Tween::IsTweening(T()));
  EXPECT_TRUE(engine::Tween::IsTweening(owner->GetTransform())) << "inside a sequence too";
  m_calls.clear();
  // The object lives until the end of the next frame, so its tween updates once more. After that
  // it is dropped without OnComplete or OnKill, so clean-up for a destroyed target cannot rely on
  // those callbacks.
  engine::Destroy(m_object);
  engine::Destroy(owner);
  RunFrames(40);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(v.IsActive());
  EXPECT_TRUE(std::count(m_calls.begin(), m_calls.end(), "complete") == 0);
  EXPECT_TRUE(std::count(m_calls.begin(), m_calls.end(), "kill") == 0);
  EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "update"), 1) << "only in the frame of the Destroy";
  EXPECT_EQ(m_calls.back(), "seq") << "the sequence itself goes on; its dead step is skipped";
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  engine::GameObject* other = engine::GameObject::Create("Other");
  engine::Tween a = engine::Tween::LocalMove(T(), Vector3(1, 0, 0), 1.0f);
  engine::Tween b = engine::Tween::Scale(T(), 2.0f, 1.0f);
  engine::Tween c = engine::Tween::Scale(other->GetTransform(), 2.0f, 1.0f);
  EXPECT_EQ(engine::Tween::Kill(T()), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_FALSE(engine::Tween::IsTweening(T()));
  EXPECT_EQ(engine::Tween::Kill(*other, false), 0) << "the tween's target is the transform, not the object";
  // An empty sequence counts as active too, so KillAll() below reports two: this one and c.
  engine::Sequence::Create();
  EXPECT_EQ(engine::Tween::KillAll(), 2);
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(engine::TweenSystem::Current()->ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
  // The callback writes to this handle by reference, so it must outlive the first tween.
  engine::Tween second;
  engine::Tween first = engine::Tween::LocalMove(T(), Vector3(1, 0, 0), 0.05f).OnComplete([this, &second] {
    second = engine::Tween::LocalMove(T(), Vector3(2, 0, 0), 0.05f).SetEase(engine::Ease::Linear);
    // Killing from inside OnComplete hits the tween that is completing as well as the new one, and
    // the system must cope while walking its list. The new tween has not moved yet, so x stays at
    // 1.
    engine::Tween::Kill(T());  // kills the new one and the one completing
  });
  RunFrames(5);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_FLOAT_EQ(X(), 1.0f);

  engine::Tween::LocalMove(T(), Vector3(0, 0, 0), 0.05f).OnComplete([this] {
    engine::Tween::LocalMove(T(), Vector3(5, 0, 0), 0.05f).SetEase(engine::Ease::Linear);
  });
  RunFrames(3);
  EXPECT_FLOAT_EQ(X(), 0.0f) << "made during the walk: it waits for the next frame";
  RunFrames(2);
  // Two of the three frames have run, so x is 5 * 2 / 3. Had the new tween also advanced in the
  // frame that made it, it would be done by now.
  EXPECT_NEAR(X(), 10.0f / 3.0f, 1e-3f);
}

}  // namespace
