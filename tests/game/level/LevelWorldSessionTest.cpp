/*
 * Runs explosions, push triggers, the vehicle and the game camera against a live level with a
 * character. A test makes the level, places objects, sets the pointer through a replacement input
 * backend and then advances frames, since a pointer change is seen only when the next frame polls
 * it. Most outcomes are read from the level itself, such as its score or its player input state.
 * The camera tests build on the same fixture and compare the camera's offset before and after a
 * drag. Starting gameplay and pushing the character are separate steps, and several tests depend
 * on which of them has happened.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/IInputBackend.h"
#include "engine/input/KeyCode.h"

#include "engine/content/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Explosive.h"
#include "game/GameCamera.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/PlayerVehicleInput.h"
#include "game/TriggerPushCharacter.h"
#include "game/VehicleMovement.h"
#include "tests/game/LevelTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// Feeds one pointer, as set by the test, at the start of every frame (so presses are seen
/// going down in the frame they happen).
class LevelWorldPointerBackend final : public engine::IInputBackend {
 public:
  // Writes the same position and button on every poll, so a value set by the test holds until the
  // test changes it. Keys are left alone, so one set directly on the input state is not
  // overwritten here.
  void Poll(engine::InputState& state, engine::AppEvents& /*events*/, double /*realSeconds*/,
            int64_t /*frame*/) override {
    state.SetMousePosition(position);
    state.SetMouseButton(0, held);
  }
  Vector2 position;
  bool held = false;
};

/// The level world against a running level with a character (see LevelTest).
class LevelWorldSessionTest : public pftest::LevelTest {
 protected:
  // The base SetUp has to come first because GetEngine() is used right after it. The raw pointer
  // is taken before the move, since the unique_ptr is empty afterwards.
  void SetUp() override {
    LevelTest::SetUp();
    auto backend = std::make_unique<LevelWorldPointerBackend>();
    m_pointer = backend.get();
    GetEngine().SetInputBackend(std::move(backend));
  }
  /// The pointer from the next frame on.
  void Pointer(Vector2 position, bool held) {
    m_pointer->position = position;
    m_pointer->held = held;
  }

  // Not owned: the backend was handed to the engine, so this pointer is valid only while the
  // engine keeps it. Running SetUp again replaces it.
  LevelWorldPointerBackend* m_pointer = nullptr;
  /// A 1 kg vehicle ball without gravity at `position`, driven by the player's input.
  static GameObject* MakeVehicle(Vector3 position) {
    GameObject* vehicle = GameObject::Create("Vehicle");
    vehicle->GetTransform().SetPosition(position);
    vehicle->SetLayer(engine::LayerMask::NameToLayer("Vehicle"));
    vehicle->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    vehicle->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    vehicle->AddComponent<game::PlayerVehicleInput>();
    vehicle->AddComponent<game::VehicleMovement>();
    return vehicle;
  }
  // Reads the push from the level's state rather than from the character, so it holds whichever
  // way the push came about.
  static bool Pushed(const game::LevelManager& level) {
    return level.GetPlayerInputState() == game::PlayerInputState::ControlCharacterFall;
  }
};

TEST_F(LevelWorldSessionTest, ExplosionScoresOnlyOnceTheCharacterFalls) {
  game::LevelManager& level = MakeLevel();
  RunFrames(1);
  // Each explosion gets a fresh barrel, so the second result does not depend on whether one barrel
  // can explode twice.
  auto makeBarrel = [] {
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->GetTransform().SetPosition(Vector3(30, 0, 0));
    return barrel->AddComponent<game::Explosive>();
  };
  StartAndAim(level);
  makeBarrel()->Explode();
  EXPECT_EQ(level.GetScore(), 0);
  // The score check below means something only if the push really took place, so a refused push
  // ends the test here.
  ASSERT_TRUE(level.PushCharacter());
  makeBarrel()->Explode();
  EXPECT_EQ(level.GetScore(), 5000);
}

// The zone is 4 units deep around z = 10 and so spans z 8 to 12. The vehicle ball has radius 0.3:
// at z = 7 it reaches 7.3 and is outside, at z = 9 it is inside.
TEST_F(LevelWorldSessionTest, TheVehicleEnteringAPushTriggerThrowsTheCharacterOut) {
  game::LevelManager& level = MakeLevel({.inputType = game::LevelInputType::DriveVehicle});
  GameObject* zone = GameObject::Create("PushZone");
  zone->GetTransform().SetPosition(Vector3(20, 0, 10));
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(4, 4, 4));
  box->SetIsTrigger(true);
  zone->AddComponent<game::TriggerPushCharacter>();
  // Something that is not the vehicle changes nothing.
  GameObject* ball = GameObject::Create("Ball");
  ball->GetTransform().SetPosition(Vector3(20, 0, 10));
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  // Kinematic, so the ball stays at the centre of the zone for both frames and is certain to
  // overlap it.
  ball->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  level.StartGameplay();
  RunFrames(2);
  EXPECT_FALSE(Pushed(level));

  GameObject* vehicle = MakeVehicle(Vector3(20, 0, 7));
  // Kinematic, so the throttle cannot carry the vehicle into the zone, and only the move below
  // brings it there.
  vehicle->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  RunFrames(1);
  EXPECT_FALSE(Pushed(level));
  vehicle->GetTransform().SetPosition(Vector3(20, 0, 9));
  RunFrames(1);
  EXPECT_TRUE(Pushed(level));
}

TEST_F(LevelWorldSessionTest, DrivingEndsBelowTheKillHeightOrAtAnObstacle) {
  struct Case {
    const char* name;
    bool obstacle;
  };
  for (const Case& c : {Case{"below the kill height", false}, Case{"hits an obstacle", true}}) {
    SCOPED_TRACE(c.name);
    // A push from one case must not leak into the next, so the whole fixture is rebuilt by hand.
    // The calls stay balanced: gtest's own SetUp precedes the first TearDown, and its final
    // TearDown matches the last SetUp.
    TearDown();
    SetUp();
    game::LevelManager& level = MakeLevel({.inputType = game::LevelInputType::DriveVehicle});
    const float killY = game::LevelManager::Data().m_killY;
    level.StartGameplay();
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition(Vector3(40, 0, 3));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 4, 1));
    // The wall stands in both cases and only the tag differs, which shows that hitting something
    // untagged does not end the drive.
    if (c.obstacle) {
      wall->SetTag("Obstacle");
    }
    // Full throttle towards the wall at x = 40, above the kill height.
    MakeVehicle(Vector3(40, 0, 0));
    // The near face of the wall is at z = 2.5, so the ball of radius 0.3 touches it after
    // travelling 2.2 units. The frames have to be enough to cover that distance.
    RunFrames(60);
    EXPECT_EQ(Pushed(level), c.obstacle);
    if (!c.obstacle) {
      // A second vehicle is put half a unit below the kill height, so a single frame is enough.
      // The first one is still at the wall and has not ended the drive.
      MakeVehicle(Vector3(60, killY - 0.5f, 0));
      RunFrames(1);
      EXPECT_TRUE(Pushed(level));
    }
  }
}

TEST_F(LevelWorldSessionTest, AfterThePushTheVehicleOnlyCoasts) {
  game::LevelManager& level = MakeLevel({.inputType = game::LevelInputType::DriveVehicle});
  GameObject* vehicle = MakeVehicle(Vector3(40, 0, 0));
  auto* input = vehicle->GetComponent<game::PlayerVehicleInput>();
  level.StartGameplay();
  RunFrames(50);
  const float driving = vehicle->GetComponent<engine::Rigidbody>()->GetVelocity().z;
  // Makes sure the vehicle was really moving, as otherwise the low speed at the end would prove
  // nothing about coasting.
  ASSERT_GT(driving, 3.0f);
  ASSERT_TRUE(level.PushCharacter());

  // Neither the finger nor the keys nor a held drag steer any more.
  GetEngine().Input().SetKey(engine::KeyCode::D, true);
  input->SetHeldDrag(6.0f);
  // The pointer moves 50 pixels between frames while held, which would count as steering if input
  // were still accepted. The key and the held drag stay set as well, so all three sources are
  // tested together.
  for (float x : {100.0f, 150.0f, 200.0f}) {
    Pointer(Vector2(x, 100), true);
    RunFrames(1);
    EXPECT_EQ(input->GetInputVector(), Vector2::Zero());
  }
  RunFrames(100);
  const Vector3 v = vehicle->GetComponent<engine::Rigidbody>()->GetVelocity();
  // With no throttle the drag uses up the forward speed, and a sideways speed near zero confirms
  // that no steering reached the body.
  EXPECT_LT(v.z, 0.01f);
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
}

/// The level's game camera, created (once) as the level does when it starts.
class LevelWorldCameraTest : public LevelWorldSessionTest {
 protected:
  // Reuses the component if the camera object already has one, so there are never two of them
  // driving the same camera. Create() is called in either case and may therefore run a second time
  // on a component the level made.
  game::GameCamera* MakeGameCamera(game::LevelManager& level) {
    engine::Camera* camera = level.GetCamera();
    auto* gameCamera = camera->GetGameObject().GetComponent<game::GameCamera>();
    if (gameCamera == nullptr) {
      gameCamera = camera->GetGameObject().AddComponent<game::GameCamera>();
    }
    gameCamera->Create();
    return gameCamera;
  }
};

TEST_F(LevelWorldCameraTest, FollowsTheRagdollRootAndAimingNeverTurnsIt) {
  game::LevelManager& level = MakeLevel();
  RunFrames(1);
  game::GameCamera* camera = MakeGameCamera(level);
  ASSERT_EQ(camera->Target(), level.GetPlayer()->m_ragdollRoot.Get());
  EXPECT_TRUE(camera->TargetIsPlayer());
  EXPECT_GT(camera->OffsetLength(), 1.0f);
  level.StartGameplay();
  RunFrames(1);

  // A drag that starts on the ragdoll aims the arrow.
  const Vector3 start = camera->Offset();
  Pointer(Vector2(ScreenCentre()), true);
  RunFrames(1);
  ASSERT_TRUE(level.IsControllingArrow());
  for (float x : {700.0f, 800.0f, 900.0f}) {
    Pointer(Vector2(x, 360), true);
    RunFrames(1);
  }
  EXPECT_TRUE(level.IsControllingArrow());
  EXPECT_EQ(camera->Offset(), start);
  // The release needs a frame of its own. Without it the jump to (50, 50) would continue the drag
  // that began on the ragdoll instead of starting a new one.
  Pointer(Vector2(900, 360), false);
  RunFrames(1);

  // One elsewhere turns the camera.
  Pointer(Vector2(50, 50), true);
  RunFrames(1);
  // The frame before only set where the drag begins, and this one supplies 30 pixels of movement.
  // Turning rotates the offset about the target, so its direction changes while its length stays
  // the same.
  Pointer(Vector2(80, 50), true);
  RunFrames(1);
  EXPECT_FALSE(level.IsControllingArrow());
  EXPECT_NE(camera->Offset(), start);
  EXPECT_NEAR(camera->Offset().Magnitude(), start.Magnitude(), 1e-4f);
}

TEST_F(LevelWorldCameraTest, ACameraMadeBeforeTheCharacterKeepsTheDistanceItFindsLater) {
  game::LevelManager& level = MakeLevel();
  // The character is gone before the level starts and creates its camera.
  engine::DestroyImmediate(&level.GetPlayer()->GetGameObject());
  RunFrames(1);
  game::GameCamera* camera = MakeGameCamera(level);
  ASSERT_EQ(camera->Target(), nullptr);
  // The level made the camera when it started; without a character it asks again each step.
  RunFrames(2);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "Player could not be found, camera target null!"));

  level.SpawnPlayer(-1);
  const Vector3 root = level.GetPlayer()->m_ragdollRoot.Get()->GetPosition();
  // Measured before any frame runs after the spawn, so it is the distance at which the camera
  // first finds the character.
  const float distance = (camera->GetTransform().GetPosition() - root).Magnitude();
  ASSERT_GT(distance, 1.0f);
  RunFrames(100);
  EXPECT_EQ(camera->Target(), level.GetPlayer()->m_ragdollRoot.Get());
  EXPECT_NEAR(camera->OffsetLength(), distance, 1e-3f);
  const Vector3 now = level.GetPlayer()->m_ragdollRoot.Get()->GetPosition();
  // Looser than the check of the offset length, because the real position may still trail a root
  // that is moving.
  EXPECT_NEAR((camera->GetTransform().GetPosition() - now).Magnitude(), distance, 0.05f);
}

TEST_F(LevelWorldCameraTest, BackToTheCharacterTheRotationBlendsAndDragsWait) {
  game::LevelManager& level = MakeLevel();
  RunFrames(1);
  game::GameCamera* camera = MakeGameCamera(level);
  GameObject* other = GameObject::Create("Vehicle");
  other->GetTransform().SetPosition(Vector3(3, 0, 0));
  camera->SetTarget(&other->GetTransform());
  RunFrames(100);
  // The 100 frames let the camera settle on the other target first, which makes this a steady
  // starting rotation for the blend.
  const engine::Quaternion atOther = camera->GetTransform().GetRotation();

  camera->SetTargetToPlayer(true);
  EXPECT_TRUE(camera->TargetIsPlayer());
  const Vector3 offset = camera->Offset();
  Pointer(Vector2(50, 50), true);
  RunFrames(1);
  Pointer(Vector2(90, 50), true);
  RunFrames(1);
  // The 40 pixel drag falls within the blend and has to be ignored, so the offset is compared for
  // exact equality.
  EXPECT_EQ(camera->Offset(), offset);
  // Part-way through the blend the camera has not yet turned all the way.
  const Vector3 root = level.GetPlayer()->m_ragdollRoot.Get()->GetPosition();
  const engine::Quaternion look =
      engine::Quaternion::LookRotation(root - camera->GetTransform().GetPosition());
  // Being more than half a degree away from both the old rotation and the final one shows that the
  // turn is under way, neither skipped nor finished.
  EXPECT_GT(engine::Quaternion::Angle(camera->GetTransform().GetRotation(), look), 0.5f);
  EXPECT_GT(engine::Quaternion::Angle(camera->GetTransform().GetRotation(), atOther), 0.5f);

  RunFrames(20);
  EXPECT_EQ(camera->TimerLerpRotation().State(), helperkit::TimerState::Disabled);
  // The button has been held at x = 90 since the blend, so this is another 30 pixels of the same
  // drag. It turns the camera without a new press.
  Pointer(Vector2(120, 50), true);
  RunFrames(1);
  EXPECT_NE(camera->Offset(), offset);
}

TEST_F(LevelWorldCameraTest, WhileDrivingADragNeverTurnsTheCamera) {
  game::LevelManager& level =
      MakeLevel({.inputType = game::LevelInputType::DriveVehicle, .holdingJoint = true, .footJoints = true});
  RunFrames(1);
  // Uses the camera the level made itself, so the level's own wiring for driving is tested too.
  game::GameCamera* camera = level.GetGameCamera();
  ASSERT_NE(camera, nullptr);
  level.StartGameplay();
  ASSERT_TRUE(level.IsDrivingVehicle());
  const Vector3 start = camera->Offset();
  for (float x : {50.0f, 150.0f, 300.0f}) {
    Pointer(Vector2(x, 50), true);
    RunFrames(1);
  }
  EXPECT_EQ(camera->Offset(), start);

  // Thrown out, the camera turns back to the character; once the blend is over a drag turns it.
  ASSERT_TRUE(level.PushCharacter());
  Pointer(Vector2(300, 50), false);
  // The pointer is released and the blend runs out during these frames. The assertion on the timer
  // guards the drag below, which would be ignored if the blend were still going.
  RunFrames(30);
  ASSERT_EQ(camera->TimerLerpRotation().State(), helperkit::TimerState::Disabled);
  const Vector3 thrown = camera->Offset();
  Pointer(Vector2(100, 50), true);
  RunFrames(1);
  Pointer(Vector2(140, 50), true);
  RunFrames(1);
  EXPECT_NE(camera->Offset(), thrown);
  EXPECT_NEAR(camera->Offset().Magnitude(), thrown.Magnitude(), 1e-3f);
}

}  // namespace
