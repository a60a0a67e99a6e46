/*
 * Steps a vehicle body through real physics and compares its velocity with values worked out by
 * hand. Frames last 0.02 s with one physics step each, so an acceleration of a adds a * 0.02 per
 * frame. A test sets the input or the body's velocity, runs a counted number of frames and reads
 * the result. Throttle acts along world z and dragging along world x, while the lean follows from
 * the horizontal direction of motion. Driving forces need StartGameplay() first; the lean
 * percentage and the knock-back are tested without it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "game/PlayerVehicleInput.h"
#include "game/VehicleMovement.h"
#include "tests/game/level/LevelWorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// A vehicle level waiting to start, and a 1 kg vehicle body (no gravity, facing +z) with the
/// player's input and two leaning meshes.
class VehicleMovementTest : public pftest::LevelWorldTest {
 protected:
  // The base SetUp must run first, since it installs the layer names that Layer("Vehicle") looks
  // up and the physics world that moves the body. Gameplay is left unstarted so that each test
  // decides when driving begins.
  void SetUp() override {
    LevelWorldTest::SetUp();
    GameObject* levelObject = GameObject::Create("Level");
    m_level = levelObject->AddComponent<game::LevelManager>();
    m_level->m_inputType = game::LevelInputType::DriveVehicle;
    m_vehicleObject = MakeBall("Vehicle", Vector3(0, 0, 0), Layer("Vehicle"), false);
    m_body = m_vehicleObject->GetComponent<engine::Rigidbody>();
    m_vehicleObject->AddComponent<game::PlayerVehicleInput>();
    for (int i = 0; i < 2; ++i) {
      m_meshes[i] = GameObject::Create("Mesh");
      m_meshes[i]->GetTransform().SetParent(&m_vehicleObject->GetTransform(), false);
    }
    m_vehicle = m_vehicleObject->AddComponent<game::VehicleMovement>();
    m_vehicle->m_meshes = {&m_meshes[0]->GetTransform(), &m_meshes[1]->GetTransform()};
    // Paired with m_meshes by index: the first mesh leans up to 10 degrees and the second up to
    // 30.
    m_vehicle->m_maxLeaningAngles = {10.0f, 30.0f};
  }
  // Writes straight to the input state, where the values stay until the next call. A held pointer
  // that is not moved therefore gives no further drag.
  void Pointer(Vector2 position, bool held) {
    GetEngine().Input().SetMousePosition(position);
    GetEngine().Input().SetMouseButton(0, held);
  }

  game::LevelManager* m_level = nullptr;
  GameObject* m_vehicleObject = nullptr;
  engine::Rigidbody* m_body = nullptr;
  game::VehicleMovement* m_vehicle = nullptr;
  GameObject* m_meshes[2] = {nullptr, nullptr};
};

TEST_F(VehicleMovementTest, ParkedUntilTheAttemptStartsThenApproachesItsTerminalSpeed) {
  m_vehicle->m_extraGravity = 2.0f;
  // High enough to stay above the kill height while it sinks for 4 s.
  m_vehicleObject->GetTransform().SetPosition(Vector3(0, 100, 0));
  RunFrames(20);
  EXPECT_EQ(m_body->GetVelocity(), Vector3::Zero());

  m_level->StartGameplay();
  RunFrames(1);
  // One step of 20 m/s² throttle and 2 m/s² extra gravity.
  EXPECT_NEAR(m_body->GetVelocity().z, 0.4f, 1e-4f);
  // Completes 200 steps, or 4 s. Drag takes about a tenth of the speed per step (5 * 0.02), so the
  // gap to the terminal 4 m/s has all but vanished by then.
  RunFrames(199);
  const Vector3 v = m_body->GetVelocity();
  // 20 / 5 along world z; the vertical speed is not damped.
  EXPECT_NEAR(v.z, m_vehicle->m_accelerationForward / m_vehicle->m_drag, 1e-3f);
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, -2.0f * 200 * 0.02f, 1e-2f);
  // The body is also sinking at 8 m/s, which would make the full speed about 8.9. Getting 4 shows
  // that the vertical part is left out.
  EXPECT_NEAR(m_vehicle->CurrentSpeedXZ(), 4.0f, 1e-3f);
}

TEST_F(VehicleMovementTest, DraggingSteersAlongWorldXAndDragTakesItBack) {
  m_level->StartGameplay();
  // The first frame of a press only sets the starting point, so x = 100 does not count as a drag
  // of 100 pixels.
  Pointer(Vector2(100, 100), true);
  RunFrames(1);
  EXPECT_NEAR(m_body->GetVelocity().x, 0.0f, 1e-5f);
  Pointer(Vector2(101, 100), true);
  RunFrames(1);
  // One pixel in one step: 100 m/s² for 0.02 s.
  EXPECT_NEAR(m_body->GetVelocity().x, 2.0f, 1e-4f);
  // The pointer stays held at x = 101, so each step sees zero pixels and drag alone brings the
  // sideways speed down.
  RunFrames(100);
  EXPECT_NEAR(m_body->GetVelocity().x, 0.0f, 1e-3f);
}

// A held steering key counts as a steady drag of kKeySteerPixelsPerStep pixels in every physics
// step; a tool's held drag and the finger's drag add to it.
TEST_F(VehicleMovementTest, KeysAndAHeldDragSteerAsADragInEveryStep) {
  const float key = game::PlayerVehicleInput::kKeySteerPixelsPerStep;
  struct Case {
    const char* name;
    std::vector<engine::KeyCode> keys;
    float heldDrag;
    float expectedPixels;
  };
  // Two keys for the same direction count once, and opposite ones cancel. A held drag that is not
  // a number has to count as zero, because it would otherwise turn the body's velocity into NaN
  // and spoil the cases after it.
  const std::vector<Case> cases = {
      {"D", {engine::KeyCode::D}, 0.0f, key},
      {"right arrow", {engine::KeyCode::RightArrow}, 0.0f, key},
      {"A", {engine::KeyCode::A}, 0.0f, -key},
      {"left arrow", {engine::KeyCode::LeftArrow}, 0.0f, -key},
      {"both ways cancel", {engine::KeyCode::A, engine::KeyCode::RightArrow}, 0.0f, 0.0f},
      {"D and the right arrow are one key", {engine::KeyCode::D, engine::KeyCode::RightArrow}, 0.0f, key},
      {"a held drag", {}, -2.5f, -2.5f},
      {"a held drag and a key add", {engine::KeyCode::D}, 1.5f, key + 1.5f},
      {"a held drag that is not a number", {}, std::nanf(""), 0.0f},
      {"no key", {engine::KeyCode::Space}, 0.0f, 0.0f},
  };
  m_level->StartGameplay();
  auto* input = m_vehicleObject->GetComponent<game::PlayerVehicleInput>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from rest means that neither drag nor the previous case affects the single step
    // being measured.
    m_body->SetVelocity(Vector3::Zero());
    for (engine::KeyCode k : c.keys) {
      GetEngine().Input().SetKey(k, true);
    }
    // The held drag lasts until it is set again, so it is written even when the case uses 0.
    input->SetHeldDrag(c.heldDrag);
    RunFrames(1);
    // One step of 100 m/s² per pixel for 0.02 s, from rest.
    EXPECT_NEAR(m_body->GetVelocity().x, c.expectedPixels * 2.0f, 1e-4f);
    for (engine::KeyCode k : c.keys) {
      GetEngine().Input().SetKey(k, false);
    }
  }
}

TEST_F(VehicleMovementTest, AFingerDragAndAKeyAdd) {
  m_level->StartGameplay();
  Pointer(Vector2(100, 100), true);
  RunFrames(1);
  // Clears the forward speed gained in the press frame. The finger then moves from 100 to 97,
  // which is -3 pixels, and the key's pixels are added before the factor of 2 m/s per pixel.
  m_body->SetVelocity(Vector3::Zero());
  Pointer(Vector2(97, 100), true);
  GetEngine().Input().SetKey(engine::KeyCode::D, true);
  RunFrames(1);
  EXPECT_NEAR(m_body->GetVelocity().x, (game::PlayerVehicleInput::kKeySteerPixelsPerStep - 3.0f) * 2.0f,
              1e-4f);
}

TEST_F(VehicleMovementTest, LeansByTheAngleBetweenHeadingAndMotion) {
  struct Case {
    const char* name;
    Vector3 velocity;
    float expected;
  };
  // The expected value is (angle / 180 * 5 + 1) / 2, with the angle negative to the right and the
  // product limited to -1..1. 0.5 is upright. At 45 degrees the product is 1.25, so it is cut to 1
  // and the lean is full. Motion that is very slow or purely vertical has no usable heading and
  // counts as upright.
  const Case cases[] = {
      {"almost at rest", Vector3(0.06f, 0, 0.05f), 0.5f},
      {"straight ahead", Vector3(0, 0, 4), 0.5f},
      {"slightly right", Vector3(0.2f, 0, 4), (-2.8624f / 180.0f * 5.0f + 1.0f) * 0.5f},
      {"hard right", Vector3(4, 0, 4), 0.0f},
      {"hard left", Vector3(-4, 0, 4), 1.0f},
      {"falling straight down", Vector3(0, -9, 0), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_body->SetVelocity(c.velocity);
    RunFrames(1);
    EXPECT_NEAR(m_vehicle->GetLeaningPercentage(), c.expected, 1e-3f);
  }
}

TEST_F(VehicleMovementTest, MeshesLeanAboutTheirOwnZAndKeepTheirOtherAngles) {
  m_meshes[0]->GetTransform().SetLocalEulerAngles(Vector3(5, 20, 0));
  m_level->StartGameplay();
  // Without drag and throttle the horizontal velocity stays at 45 degrees to the left in both
  // frames, so each mesh reaches its full maximum.
  m_vehicle->m_drag = 0.0f;
  m_vehicle->m_accelerationForward = 0.0f;
  m_body->SetVelocity(Vector3(-4, 0, 4));
  RunFrames(2);
  const Vector3 first = m_meshes[0]->GetTransform().GetLocalEulerAngles();
  EXPECT_NEAR(first.x, 5.0f, 1e-3f);
  EXPECT_NEAR(first.y, 20.0f, 1e-3f);
  // Euler angles may be read back as 350 instead of -10, so the difference is taken around the
  // circle.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(first.z, -10.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(m_meshes[1]->GetTransform().GetLocalEulerAngles().z, -30.0f), 0.0f,
              1e-3f);
}

TEST_F(VehicleMovementTest, AMeshWithoutAnAuthoredMaximumStaysUpright) {
  // One entry for two meshes: the second has no maximum to lean to.
  m_vehicle->m_maxLeaningAngles = {10.0f};
  m_level->StartGameplay();
  // Drag and throttle are active here, but the lean stays full. After two steps the velocity is
  // about (-3.24, 4), or 39 degrees, still above the 36 degrees at which the limit is reached.
  m_body->SetVelocity(Vector3(-4, 0, 4));
  RunFrames(2);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(m_meshes[0]->GetTransform().GetLocalEulerAngles().z, -10.0f), 0.0f,
              1e-3f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(m_meshes[1]->GetTransform().GetLocalEulerAngles().z, 0.0f), 0.0f,
              1e-3f);
}

TEST_F(VehicleMovementTest, KnockBackIsAnImpulse) {
  m_body->SetMass(2.0f);
  // An impulse of 4 on 2 kg gives 2 m/s at once. Applied as a force for one step it would give
  // only 0.04.
  m_vehicle->AddKnockBackForce(Vector3(0, 4, 0));
  RunFrames(1);
  EXPECT_NEAR(m_vehicle->Velocity().y, 2.0f, 1e-4f);
}

}  // namespace
