/*
 * Checks two camera moves: the level transition, which flies to the gameplay view at a start and
 * away from it after a win, and the smooth transition between listed viewpoints. For the first, a
 * driver component steps the transition each frame, and Frames then processes the event manager so
 * that the listener can count finished moves. Whether a start flies or jumps depends on a flag set
 * through a static call, so MakeCamera sets it before it builds the camera and TearDown puts it
 * back. The smooth transition needs no driver and is watched through its HasReachedTarget flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/TypeBuilder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/CameraTransition.h"
#include "helper_kit/CameraTransitionSmooth.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/events/CameraTransitionDoneEvent.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

/// Steps the transition on its object once a frame, as the camera that owns it does.
class TransitionTestDriver : public engine::Component {
  PF_COMPONENT(TransitionTestDriver, engine::Component)

 public:
  // Needs a CameraTransition on the same object, which is why MakeCamera adds the driver last.
  void Update() override { GetComponent<helperkit::CameraTransition>()->UpdateManually(); }
};
PF_DEFINE_COMPONENT(TransitionTestDriver) {}

struct DoneListener : helperkit::IEventListener {
  void OnEvent(const helperkit::BaseEvent& baseEvent) override {
    ++count;
    // The cast holds because SetUp registers this listener under CameraTransitionDoneEvent::ID
    // alone.
    levelStart = static_cast<const helperkit::CameraTransitionDoneEvent&>(baseEvent).isLevelStartTransition;
  }
  int count = 0;
  bool levelStart = false;
};

class CameraTransitionTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    helperkit::EventManager::Reset();
    helperkit::EventManager::AddListener(&m_done, helperkit::CameraTransitionDoneEvent::ID);
  }
  void TearDown() override {
    // The event manager and the initial-scene flag outlive the fixture while m_done does not, so
    // both are reset before the next test.
    helperkit::EventManager::Reset();
    helperkit::CameraTransition::SetInitialScene(true);
    pftest::EngineTest::TearDown();
  }
  // A camera placed at the spawn's view (0, 5, -6) whose move starts over the finish 30 m on.
  helperkit::CameraTransition* MakeCamera(bool firstOfRun) {
    helperkit::CameraTransition::SetInitialScene(firstOfRun);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->GetTransform().SetPosition(Vector3(0, 5, -6));
    camera->AddComponent<helperkit::CameraScreenShake>();
    auto* transition = camera->AddComponent<helperkit::CameraTransition>();
    // A win adds this offset to the gameplay view: (0, 5, -6) + (0, -4, -30) = (0, 1, -36). A
    // level start comes from the opposite side, at positive z.
    transition->m_targetPosOffset = Vector3(0, -4, -30);
    camera->AddComponent<TransitionTestDriver>();
    return transition;
  }
  // Processes events after every frame, so a move that ends during these frames has been counted
  // by the time a test reads m_done.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      RunFrames(1);
      helperkit::EventManager::Process(1.0f);
    }
  }
  DoneListener m_done;
};

TEST_F(CameraTransitionTest, ALevelStartFliesFromTheFinishToTheSpawn) {
  helperkit::CameraTransition* transition = MakeCamera(false);
  // After this frame the transition has stored the camera's placement as the gameplay view and
  // moved the camera to the far end.
  RunFrames(1);
  const Vector3 spawnView(0, 5, -6);
  EXPECT_EQ(transition->GameplayStartPos(), spawnView);
  const Vector3 first = transition->GetTransform().GetPosition();
  EXPECT_GT(first.z, 20.0f) << "begins over the finish";
  EXPECT_TRUE(transition->IsMovingToStart());
  // Smooth damp over 0.5 s: most of the way in a second, there within three.
  Frames(60);
  // The two bounds belong together: under 5 m shows that most of the way is done, over 0.01 m that
  // the camera did not simply jump.
  const float afterOne = (transition->GetTransform().GetPosition() - spawnView).Magnitude();
  EXPECT_LT(afterOne, 5.0f);
  EXPECT_GT(afterOne, 0.01f);
  Frames(120);
  EXPECT_LT((transition->GetTransform().GetPosition() - spawnView).Magnitude(), 0.01f);
  EXPECT_FALSE(transition->IsMovingToStart());
}

TEST_F(CameraTransitionTest, TheFirstStartOfARunJumpsStraightToTheSpawn) {
  helperkit::CameraTransition* transition = MakeCamera(true);
  Frames(2);
  EXPECT_EQ(transition->GetTransform().GetPosition(), Vector3(0, 5, -6));
  EXPECT_EQ(m_done.count, 1) << "the zero-length move ends at once";
  EXPECT_TRUE(m_done.levelStart);
}

TEST_F(CameraTransitionTest, ATapSkipsTheStartMove) {
  helperkit::CameraTransition* transition = MakeCamera(false);
  std::vector<std::string> errors;
  GetEngine().SetInputBackend(std::make_unique<engine::ScriptedInput>(
      engine::ScriptedInput::Parse("f10 click 100 100\n", "tap", errors)));
  ASSERT_TRUE(errors.empty());
  Frames(5);
  EXPECT_TRUE(transition->IsMovingToStart());
  // 5 + 6 = 11 frames go past the scripted click at frame 10. That is under 0.2 s, far too short
  // for the damped move to arrive by itself.
  Frames(6);
  EXPECT_EQ(transition->GetTransform().GetPosition(), Vector3(0, 5, -6));
}

TEST_F(CameraTransitionTest, AWinWaitsTheDelayShakesThenMovesOutAndSaysWhenDone) {
  helperkit::CameraTransition* transition = MakeCamera(true);
  transition->m_screenShakeReachedFinish.duration = 0.2f;
  Frames(2);
  // The start move has already raised an event. Assigning a fresh value clears the counts but
  // keeps the address that is registered as listener.
  m_done = DoneListener();
  transition->OnLevelCompleted();
  EXPECT_FALSE(transition->IsLevelStartTransition());
  EXPECT_EQ(transition->AnimTargetPos(), Vector3(0, 1, -36));
  // 55 frames are about 0.92 s.
  Frames(55);  // inside the 1 s delay: the shake moves only x and y
  EXPECT_NEAR(transition->GetTransform().GetPosition().z, -6.0f, 1e-4f);
  EXPECT_EQ(m_done.count, 0);
  // 55 + 41 = 96 frames make 1.6 s, just past the 1.5 s of delay and move together.
  Frames(10 + 31);  // the delay, then the 0.5 s move's timer
  EXPECT_EQ(m_done.count, 1);
  EXPECT_FALSE(m_done.levelStart);
  // The event follows the move's timer, not the camera's arrival; the damping still needs these
  // frames to close in on the target.
  Frames(180);
  EXPECT_LT((transition->GetTransform().GetPosition() - Vector3(0, 1, -36)).Magnitude(), 0.05f);
}

TEST(CameraTransitionSmoothTest, TheAngleBetweenRotations) {
  struct Case {
    engine::Quaternion a, b;
    float degrees;
  };
  // The third pair turns about one axis, so its angle is 10 - (-30) = 40 degrees.
  const Case cases[] = {
      {engine::Quaternion::Identity(), engine::Quaternion::Identity(), 0.0f},
      {engine::Quaternion::Identity(), engine::Quaternion::AngleAxis(90, Vector3(0, 1, 0)), 90.0f},
      {engine::Quaternion::AngleAxis(10, Vector3(1, 0, 0)),
       engine::Quaternion::AngleAxis(-30, Vector3(1, 0, 0)), 40.0f},
      // q and -q are the same rotation
      {engine::Quaternion::Identity(), engine::Quaternion(0, 0, 0, -1), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(helperkit::CameraTransitionSmooth::AngleBetween(c.a, c.b), c.degrees, 0.05f);
  }
}

class CameraTransitionSmoothSceneTest : public pftest::EngineTest {};

TEST_F(CameraTransitionSmoothSceneTest, EasesToEachViewpointWithItsFieldOfView) {
  engine::GameObject* near = engine::GameObject::Create("Near");
  near->GetTransform().SetPosition(Vector3(0, 2, -4));
  engine::GameObject* far = engine::GameObject::Create("Far");
  far->GetTransform().SetPosition(Vector3(10, 8, 20));
  far->GetTransform().SetRotation(engine::Quaternion::AngleAxis(120, Vector3(0, 1, 0)));
  far->AddComponent<engine::Camera>()->SetFieldOfView(40);
  // This camera only lends its field of view to the viewpoint; disabled, it does not compete with
  // the moving camera. Near has no camera at all, so both kinds of viewpoint are covered.
  far->GetComponent<engine::Camera>()->SetEnabled(false);
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->AddComponent<engine::Camera>();
  auto* smooth = camera->AddComponent<helperkit::CameraTransitionSmooth>();
  smooth->m_targets = {&near->GetTransform(), &far->GetTransform()};
  // In degrees, and the same bound as the rotation check after the move.
  smooth->m_epsilonRotation = 0.5f;
  RunFrames(1);
  EXPECT_EQ(camera->GetTransform().GetPosition(), Vector3(0, 2, -4)) << "starts on the initial viewpoint";
  EXPECT_TRUE(smooth->HasReachedTarget);

  smooth->StartTransition(1);
  EXPECT_FALSE(smooth->HasReachedTarget);
  RunFrames(30);
  EXPECT_FALSE(smooth->HasReachedTarget);
  const Vector3 halfWay = camera->GetTransform().GetPosition();
  EXPECT_GT(halfWay.z, -4.0f);
  EXPECT_LT(halfWay.z, 20.0f);
  // Ten seconds, ample for an easing that slows down as it nears its target.
  RunFrames(600);
  EXPECT_TRUE(smooth->HasReachedTarget);
  EXPECT_NEAR(camera->GetComponent<engine::Camera>()->GetFieldOfView(), 40.0f, 0.01f);
  EXPECT_LT(helperkit::CameraTransitionSmooth::AngleBetween(camera->GetTransform().GetRotation(),
                                                            far->GetTransform().GetRotation()),
            0.5f);
  smooth->StartTransition(1);
  EXPECT_TRUE(smooth->HasReachedTarget) << "the same viewpoint again changes nothing";
}

}  // namespace
