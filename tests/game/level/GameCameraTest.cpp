#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameCamera.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/ui/UIElement.h"
#include "helper_kit/ui/UIManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

/// A game camera at (0, 2, -10) looking at a target at the origin that it follows (no running
/// level, so no character), on 0.02 s frames with one physics step each.
class GameCameraTest : public pftest::EngineTest {
 protected:
  // With this frame length a drag of 10 px in one frame turns the camera by exactly 1 degree, the
  // figure used all through the tests.
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    m_target = engine::GameObject::Create("Target");
    m_cameraObject = engine::GameObject::Create("Camera");
    m_cameraObject->GetTransform().SetPositionAndRotation(Vector3(0, 2, -10),
                                                          Quaternion::LookRotation(Vector3(0, -2, 10)));
    m_cameraObject->AddComponent<helperkit::CameraScreenShake>();
    m_camera = m_cameraObject->AddComponent<game::GameCamera>();
    m_camera->Create();
    m_camera->SetTarget(&m_target->GetTransform());
  }

  // Only sets the state; the camera reacts to it in the next RunFrames.
  void Pointer(Vector2 position, bool held) {
    GetEngine().Input().SetMousePosition(position);
    GetEngine().Input().SetMouseButton(0, held);
  }
  /// The offset turned about world up by `degrees`.
  static Vector3 Yawed(Vector3 offset, float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Up()) * offset;
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  engine::GameObject* m_target = nullptr;
  engine::GameObject* m_cameraObject = nullptr;
  game::GameCamera* m_camera = nullptr;
};

TEST_F(GameCameraTest, OrbitTurnsAboutUpAndKeepsTheDistance) {
  const Vector3 start = m_camera->Offset();
  ASSERT_NEAR(m_camera->OffsetLength(), start.Magnitude(), 1e-5f);
  // 0.02 s x 10 px x 5 = 1 degree of yaw.
  m_camera->Orbit(Vector2(10, 0), 0.02f);
  ExpectNear(m_camera->Offset(), Yawed(start, 1.0f), 1e-4f);
  // A small pitch stays inside the height band and keeps the distance.
  m_camera->Orbit(Vector2(0, -20), 0.02f);
  // 0.02 s x 20 px x 5 = 2 degrees, and a negative y raises the camera.
  EXPECT_GT(m_camera->Offset().y, start.y);
  EXPECT_NEAR(m_camera->Offset().Magnitude(), start.Magnitude(), 1e-4f);
}

TEST_F(GameCameraTest, APitchPastTheHeightLimitKeepsThisStepsYawOnly) {
  const float length = m_camera->OffsetLength();
  const float limit = game::LevelManager::Data().m_cameraOffsetMaxHeightPercentage * length;
  struct Case {
    const char* name;
    float pitchPixels;
  };
  // From 11 degrees above the target: 70 degrees up ends past +limit (72 degrees of elevation),
  // 85 degrees down past -limit.
  const Case cases[] = {{"up", -700.0f}, {"down", 850.0f}};
  // In numbers: 700 px are 70 degrees, and 11 + 70 = 81 is above 72; 850 px are 85 degrees, and 11
  // - 85 = -74 is below -72.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_camera->SetTarget(&m_target->GetTransform());
    // Read again in each pass, so the check compares with the offset just before this Orbit and
    // not with the one from the other case.
    const Vector3 start = m_camera->Offset();
    m_camera->Orbit(Vector2(10, c.pitchPixels), 0.02f);
    // The pitch is dropped as a whole, not cut back to the limit, so the height stays what it was
    // while the 1 degree of yaw remains.
    ExpectNear(m_camera->Offset(), Yawed(start, 1.0f), 1e-4f);
    EXPECT_LE(engine::Mathf::Abs(m_camera->Offset().y), limit);
  }
}

TEST_F(GameCameraTest, FollowsTheTargetAndLooksAtIt) {
  const Vector3 offset = m_camera->Offset();
  m_target->GetTransform().SetPosition(Vector3(5, 1, 3));
  // The camera glides to its place, so it gets 4 s to settle at (5, 3, -7).
  RunFrames(200);
  const engine::Transform& camera = m_cameraObject->GetTransform();
  ExpectNear(camera.GetPosition(), Vector3(5, 1, 3) + offset, 1e-2f);
  const Vector3 toTarget = (Vector3(5, 1, 3) - camera.GetPosition()).Normalized();
  // A dot product of 0.9999 allows less than 1 degree between the view and the target.
  EXPECT_GT(Vector3::Dot(camera.Forward(), toTarget), 0.9999f);
}

TEST_F(GameCameraTest, LockedXAndRotationHoldWhileHeightAndDepthFollow) {
  const Quaternion rotation = m_cameraObject->GetTransform().GetRotation();
  m_camera->LockXPosition();
  m_camera->LockRotation();
  EXPECT_TRUE(m_camera->XPositionLocked());
  EXPECT_TRUE(m_camera->RotationLocked());
  m_target->GetTransform().SetPosition(Vector3(5, 1, 3));
  RunFrames(200);
  const engine::Transform& camera = m_cameraObject->GetTransform();
  // x stays at 0, while the height goes from 2 to 3 and the depth from -10 to -7 with the target's
  // move of (5, 1, 3).
  ExpectNear(camera.GetPosition(), Vector3(0, 3, -7), 1e-2f);
  EXPECT_LT(Quaternion::Angle(camera.GetRotation(), rotation), 0.01f);
  // Unlocked, it would have turned to look at the moved target.
  const Quaternion look = Quaternion::LookRotation(Vector3(5, 1, 3) - camera.GetPosition());
  // From (0, 3, -7) the target lies about 27 degrees to the side, so the unchanged rotation above
  // can't be a coincidence.
  EXPECT_GT(Quaternion::Angle(look, rotation), 10.0f);

  m_camera->UnlockXPosition();
  m_camera->UnlockRotation();
  RunFrames(200);
  EXPECT_NEAR(camera.GetPosition().x, 5.0f, 1e-2f);
}

// A vehicle that steers off its line is followed sideways once it has gone further than the
// slack, by as much as it went beyond it; without slack the lock holds.
TEST_F(GameCameraTest, ALockedXFollowsTheTargetOnlyPastItsSlack) {
  struct Case {
    float slack;
    float targetX;
    float cameraX;
  };
  const Case cases[] = {
      {-1.0f, 5.0f, 0.0f}, {1.0f, 0.6f, 0.0f}, {1.0f, 5.0f, 4.0f}, {1.0f, -5.0f, -4.0f}, {0.0f, 3.0f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slack " << c.slack << ", target at x " << c.targetX);
    m_target->GetTransform().SetPosition(Vector3::Zero());
    m_cameraObject->GetTransform().SetPosition(Vector3(0, 2, -10));
    m_camera->SetTarget(&m_target->GetTransform());
    m_camera->m_lockedXSlack = c.slack;
    m_camera->LockXPosition();
    m_target->GetTransform().SetPosition(Vector3(c.targetX, 1, 3));
    RunFrames(300);
    const Vector3 camera = m_cameraObject->GetTransform().GetPosition();
    EXPECT_NEAR(camera.x, c.cameraX, 1e-2f);
    EXPECT_NEAR(camera.y, 3.0f, 1e-2f);
    EXPECT_NEAR(camera.z, -7.0f, 1e-2f);
    m_camera->UnlockXPosition();
  }
}

TEST_F(GameCameraTest, DraggingTurnsTheCameraFromTheSecondHeldStep) {
  const Vector3 start = m_camera->Offset();
  Pointer(Vector2(100, 100), true);
  RunFrames(1);
  // The first held step has no earlier position to compare with, so it only marks where the drag
  // begins.
  ExpectNear(m_camera->Offset(), start, 1e-5f);
  Pointer(Vector2(110, 100), true);
  RunFrames(1);
  ExpectNear(m_camera->Offset(), Yawed(start, 1.0f), 1e-4f);
  // Released: no movement counts.
  Pointer(Vector2(300, 100), false);
  RunFrames(1);
  ExpectNear(m_camera->Offset(), Yawed(start, 1.0f), 1e-4f);
}

TEST_F(GameCameraTest, APopupWindowStopsTheOrbitAndTheDragRestartsCleanlyAfterIt) {
  engine::GameObject* uiObject = engine::GameObject::Create("UI");
  auto* ui = uiObject->AddComponent<helperkit::UIManager>();
  ui->Init(nullptr, nullptr, 2, 1, -1, 4, 3);
  engine::GameObject* windowObject = engine::GameObject::Create("Wnd_Test");
  auto* window = windowObject->AddComponent<helperkit::UIElement>();
  window->SetLayer(1);

  const Vector3 start = m_camera->Offset();
  Pointer(Vector2(100, 100), true);
  RunFrames(1);
  ui->OnElementStateChanged(window, true);
  // Without a counted window the still camera below would prove nothing, so the test stops here if
  // the count is wrong.
  ASSERT_EQ(ui->GetPopupWindowCount(), 1);
  // Moves of 50, 100 and 150 px, together 30 degrees if they reached the camera.
  for (float x : {150.0f, 250.0f, 400.0f}) {
    Pointer(Vector2(x, 100), true);
    RunFrames(1);
  }
  ExpectNear(m_camera->Offset(), start, 1e-5f);

  ui->OnElementStateChanged(window, false);
  // The finger moved on while the window was open: that movement does not count.
  Pointer(Vector2(410, 100), true);
  RunFrames(1);
  ExpectNear(m_camera->Offset(), start, 1e-5f);
  Pointer(Vector2(420, 100), true);
  RunFrames(1);
  ExpectNear(m_camera->Offset(), Yawed(start, 1.0f), 1e-4f);
}

TEST_F(GameCameraTest, TurningBackToTheCharacterIgnoresDragsDuringTheBlend) {
  m_camera->SetTargetToPlayer(false);
  // The camera counts as aimed at the character even though none exists here, and the blend timer
  // runs all the same.
  ASSERT_TRUE(m_camera->TargetIsPlayer());
  ASSERT_EQ(m_camera->TimerLerpRotation().State(), helperkit::TimerState::Running);
  const Vector3 start = m_camera->Offset();
  Pointer(Vector2(100, 100), true);
  RunFrames(1);
  // 100 px on the second held step would be 10 degrees outside the blend.
  Pointer(Vector2(200, 100), true);
  RunFrames(1);
  ExpectNear(m_camera->Offset(), start, 1e-5f);
}

// ---- Keeping the target in sight ----

TEST(GameCameraLiftTest, LiftsTowardsUpKeepingLengthAndHeading) {
  struct Case {
    const char* name;
    Vector3 offset;
    float degrees;
    float elevation;  // expected, degrees above the horizontal
  };
  const Case cases[] = {
      {"none", Vector3(0, 5, -5), 0.0f, 45.0f},
      {"some", Vector3(0, 5, -5), 20.0f, 65.0f},
      {"capped", Vector3(3, 4, -4), 60.0f, game::GameCamera::kSightMaxElevation},
      {"below the target", Vector3(0, -2, -6), 10.0f, -18.4349f + 10.0f},
      {"already higher than the cap", Vector3(0, 10, -0.1f), 5.0f, 89.427f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 lifted = game::GameCamera::LiftOffset(c.offset, c.degrees);
    EXPECT_NEAR(lifted.Magnitude(), c.offset.Magnitude(), 1e-4f);
    const float flat = Vector3(lifted.x, 0, lifted.z).Magnitude();
    EXPECT_NEAR(std::atan2(lifted.y, flat) * engine::Mathf::Rad2Deg, c.elevation, 1e-2f);
    // The heading (the direction seen from above) does not turn.
    EXPECT_NEAR(std::atan2(lifted.x, lifted.z), std::atan2(c.offset.x, c.offset.z), 1e-4f);
  }
}

/// A crate sliding off the front edge of a 4 m ledge (its face at z = 0) down to the ground, with
/// the camera 5 m above and 6 m behind it: once the crate lies at the foot of the ledge, the ledge
/// stands between it and a camera that keeps its offset.
class GameCameraLedge : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
    engine::GameObject* ledge = engine::GameObject::Create("Ledge");
    ledge->GetTransform().SetPosition(Vector3(0, 2, -3));
    ledge->AddComponent<engine::BoxCollider>()->SetSize(Vector3(6, 4, 6));
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->GetTransform().SetPosition(Vector3(0, -0.5f, 5));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 30));

    m_crate = engine::GameObject::Create("Crate");
    m_crate->GetTransform().SetPosition(Vector3(0, 4.3f, -0.2f));
    m_crate->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 0.6f, 0.6f));
    m_body = m_crate->AddComponent<engine::Rigidbody>();

    m_cameraObject = engine::GameObject::Create("Camera");
    const Vector3 eye = m_crate->GetTransform().GetPosition() + Vector3(0, 5, -6);
    m_cameraObject->GetTransform().SetPositionAndRotation(eye, Quaternion::LookRotation(Vector3(0, -5, 6)));
    m_view = m_cameraObject->AddComponent<engine::Camera>();
    m_camera = m_cameraObject->AddComponent<game::GameCamera>();
    m_camera->Create();
    m_camera->SetTarget(&m_crate->GetTransform());
  }

  /// Whether the crate's centre lies inside the central 90 % of the view, in front of the camera.
  bool CrateInCentralView() const {
    const Vector3 v = m_view->WorldToViewportPoint(m_crate->GetTransform().GetPosition());
    return v.z > m_view->GetNearClipPlane() && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f;
  }
  /// Whether a static collider stands between the camera and the crate.
  bool CrateHidden() const {
    const Vector3 eye = m_cameraObject->GetTransform().GetPosition();
    const Vector3 toCrate = m_crate->GetTransform().GetPosition() - eye;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(eye, toCrate, toCrate.Magnitude())) {
      if (hit.rigidbody.Get() == nullptr) {
        return true;
      }
    }
    return false;
  }

  engine::GameObject* m_crate = nullptr;
  engine::Rigidbody* m_body = nullptr;
  engine::GameObject* m_cameraObject = nullptr;
  engine::Camera* m_view = nullptr;
  game::GameCamera* m_camera = nullptr;
};

/// The same with the sight keeping on (true) or off.
class GameCameraLedgeTest : public GameCameraLedge, public testing::WithParamInterface<bool> {};

// Either way the look rotation keeps the crate in the centre of the view; only the lift keeps the
// ledge from hiding it.
TEST_P(GameCameraLedgeTest, ACrateFallingOffALedgeStaysInTheCentreAndInSightOnlyWhenKeptInSight) {
  const bool keep = GetParam();
  m_camera->m_keepTargetInSight = keep;
  m_body->SetVelocity(Vector3(0, 0, 2.5f));
  int outOfCentre = 0;
  for (int frame = 0; frame < 200; ++frame) {
    RunFrames(1);
    outOfCentre += CrateInCentralView() ? 0 : 1;
  }
  const Vector3 crate = m_crate->GetTransform().GetPosition();
  ASSERT_LT(crate.y, 0.5f) << "the crate did not go over the edge";
  ASSERT_LT(crate.z, 3.0f) << "the crate slid away from the foot of the ledge";
  EXPECT_EQ(outOfCentre, 0);
  EXPECT_EQ(CrateHidden(), !keep);
  // The lift never changes the offset the orbit keeps.
  EXPECT_NEAR(m_camera->Offset().y, 5.0f, 1e-3f);
  EXPECT_EQ(m_camera->SightLift() > 0.0f, keep);
}

INSTANTIATE_TEST_SUITE_P(KeepInSight, GameCameraLedgeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& instance) {
                           return instance.param ? "Lifted" : "OffsetKept";
                         });

TEST_F(GameCameraLedge, TheLiftSettlesBackWhenTheViewClears) {
  m_camera->m_keepTargetInSight = true;
  m_body->SetVelocity(Vector3(0, 0, 2.5f));
  RunFrames(200);
  ASSERT_GT(m_camera->SightLift(), 10.0f);
  // Carried out into the open, away from the ledge, the camera comes back down to its offset.
  m_body->SetIsKinematic(true);
  m_crate->GetTransform().SetPosition(Vector3(0, 0.3f, 12));
  float before = m_camera->SightLift();
  int rises = 0;
  for (int frame = 0; frame < 500; ++frame) {
    RunFrames(1);
    rises += m_camera->SightLift() > before + 1e-4f ? 1 : 0;
    before = m_camera->SightLift();
  }
  EXPECT_EQ(rises, 0) << "the camera bobbed on its way down";
  EXPECT_LT(m_camera->SightLift(), 0.05f);
  const Vector3 expected = Vector3(0, 0.3f, 12) + Vector3(0, 5, -6);
  EXPECT_NEAR((m_cameraObject->GetTransform().GetPosition() - expected).Magnitude(), 0.0f, 0.05f);
}

}  // namespace
