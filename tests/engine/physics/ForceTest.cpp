#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::ForceMode;
using engine::Vector3;

class PhysicsForceTest : public pftest::PhysicsTest {
 protected:
  /// A 2 kg ball of radius 0.5 floating free: no gravity, no drag. Its inertia is 0.4 m r² = 0.2.
  engine::Rigidbody* FreeBall() {
    engine::GameObject* o = MakeSphere("Ball", Vector3(0, 10, 0), 0.5f, 2.0f);
    auto* body = o->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    return body;
  }
};

struct ForceModeCase {
  ForceMode mode;
  float expectedLinear;   // speed after one step from a push of 4 along x
  float expectedAngular;  // angular speed after one step from a torque of 1 about y
};

class PhysicsForceModeTest : public PhysicsForceTest, public ::testing::WithParamInterface<ForceModeCase> {};

TEST_P(PhysicsForceModeTest, ChangesVelocityAsTheModeSays) {
  const ForceModeCase& c = GetParam();
  engine::Rigidbody* body = FreeBall();
  EXPECT_NEAR(body->GetInertiaTensor().y, 0.2f, 1e-5f);
  body->AddForce(Vector3(4, 0, 0), c.mode);
  body->AddTorque(Vector3(0, 1, 0), c.mode);
  // Queued forces do not act before the step.
  EXPECT_EQ(body->GetVelocity(), Vector3());
  RunFrames(1);
  EXPECT_NEAR(body->GetVelocity().x, c.expectedLinear, 1e-4f);
  EXPECT_NEAR(body->GetAngularVelocity().y, c.expectedAngular, 1e-4f);
  // ...and are cleared after it.
  RunFrames(1);
  EXPECT_NEAR(body->GetVelocity().x, c.expectedLinear, 1e-4f);
  EXPECT_NEAR(body->GetAngularVelocity().y, c.expectedAngular, 1e-4f);
}

// dt = 0.02 s, m = 2 kg, I = 0.2 kg m².
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModeTest,
                         ::testing::Values(ForceModeCase{ForceMode::Force, 4 * 0.02f / 2, 0.02f / 0.2f},
                                           ForceModeCase{ForceMode::Acceleration, 4 * 0.02f, 0.02f},
                                           ForceModeCase{ForceMode::Impulse, 4 / 2.0f, 1 / 0.2f},
                                           ForceModeCase{ForceMode::VelocityChange, 4.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<ForceModeCase>& instance) {
                           return engine::EnumName(instance.param.mode);
                         });

TEST_F(PhysicsForceTest, TorqueAboutUpTurnsForwardTowardsRightLikeAngleAxis) {
  engine::Rigidbody* body = FreeBall();
  body->AddTorque(Vector3(0, 1, 0), ForceMode::VelocityChange);  // 1 rad/s about +y
  RunFrames(25);                                                 // 0.5 s
  Vector3 forward = body->GetTransform().Forward();
  Vector3 expected =
      engine::Quaternion::AngleAxis(0.5f * engine::Mathf::Rad2Deg, Vector3::Up()) * Vector3::Forward();
  EXPECT_GT(forward.x, 0.4f);
  EXPECT_NEAR(forward.x, expected.x, 1e-3f);
  EXPECT_NEAR(forward.z, expected.z, 1e-3f);
}

TEST_F(PhysicsForceTest, ForceAtAPointAlsoTurnsTheBody) {
  engine::Rigidbody* body = FreeBall();
  // A push along +z at the body's right side (+x) is a torque of r x F about the centre.
  body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(0.5f, 10, 0), ForceMode::Impulse);
  RunFrames(1);
  Vector3 torque = Vector3::Cross(Vector3(0.5f, 0, 0), Vector3(0, 0, 1));
  EXPECT_NEAR(body->GetVelocity().z, 0.5f, 1e-4f);
  EXPECT_NEAR(body->GetAngularVelocity().y, torque.y / 0.2f, 1e-3f);
}

TEST_F(PhysicsForceTest, RelativeForceUsesTheBodyAxes) {
  engine::Rigidbody* body = FreeBall();
  body->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward is now +x
  body->AddRelativeForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
  RunFrames(1);
  EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(body->GetVelocity().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsForceTest, AngularSpeedIsLimitedPerBody) {
  engine::Rigidbody* body = FreeBall();
  body->AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
  RunFrames(1);
  EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), 7.0f, 1e-3f);
  body->SetMaxAngularVelocity(20.0f);
  body->AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
  RunFrames(1);
  EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), 20.0f, 1e-3f);
}

TEST_F(PhysicsForceTest, FrozenAxesIgnoreForces) {
  engine::Rigidbody* body = FreeBall();
  body->SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                       engine::RigidbodyConstraints::FreezeRotation);
  body->AddForce(Vector3(5, 5, 0), ForceMode::VelocityChange);
  body->AddTorque(Vector3(1, 1, 1), ForceMode::VelocityChange);
  RunFrames(1);
  EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(body->GetVelocity().y, 5.0f, 1e-4f);
  EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), 0.0f, 1e-5f);
}

TEST_F(PhysicsForceTest, KinematicBodiesIgnoreForces) {
  engine::Rigidbody* body = FreeBall();
  body->SetIsKinematic(true);
  body->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
  RunFrames(2);
  EXPECT_NEAR(body->GetTransform().GetPosition().y, 10.0f, 1e-5f);
}

TEST_F(PhysicsForceTest, GravityAndDrag) {
  engine::Rigidbody* body = FreeBall();
  body->SetUseGravity(true);
  RunFrames(50);  // one second
  EXPECT_NEAR(body->GetVelocity().y, -9.81f, 1e-3f);
  body->SetUseGravity(false);
  body->SetDrag(2.0f);
  Vector3 before = body->GetVelocity();
  RunFrames(50);
  // Drag makes the speed decay as exp(-drag t).
  EXPECT_NEAR(body->GetVelocity().y / before.y, std::exp(-2.0f), 1e-3f);
  // Gravity is the world's and may change.
  EXPECT_EQ(engine::Physics::GetGravity(), Vector3(0, -9.81f, 0));
  engine::Physics::SetGravity(Vector3(0, 0, 5));
  body->SetDrag(0.0f);
  body->SetUseGravity(true);
  body->SetVelocity(Vector3());
  RunFrames(50);
  EXPECT_NEAR(body->GetVelocity().z, 5.0f, 1e-3f);
  EXPECT_NEAR(body->GetVelocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsForceTest, ExplosionSizeFallsOffWithDistanceAndLiftsWithTheModifier) {
  struct Case {
    const char* name;
    Vector3 centre;
    float radius;
    float upwards;
    Vector3 expected;  // velocity change of the 1 kg ball at the origin after an impulse blast of 10
  };
  const float s = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {
      // The nearest point of the ball is 2.5 m from the blast: half the force at radius 5.
      {"half way", Vector3(-3, 0, 0), 5.0f, 0.0f, Vector3(5, 0, 0)},
      {"beyond the radius", Vector3(-6, 0, 0), 5.0f, 0.0f, Vector3()},
      {"radius 0 reaches anywhere", Vector3(-100, 0, 0), 0.0f, 0.0f, Vector3(10, 0, 0)},
      // Lowering the centre by 2.5 m tilts the push up by 45 degrees; the size stays the same.
      {"upwards modifier", Vector3(-3, 0, 0), 5.0f, 2.5f, Vector3(5 * s, 5 * s, 0)},
      // Inside the body the blast acts at the centre of mass at full size.
      {"inside", Vector3(0.1f, 0, 0), 5.0f, 1.0f,
       Vector3(-10 * 0.1f / std::sqrt(1.01f), 10 / std::sqrt(1.01f), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* o = MakeSphere("Ball", Vector3(), 0.5f, 1.0f);
    auto* body = o->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->AddExplosionForce(10.0f, c.centre, c.radius, c.upwards, ForceMode::Impulse);
    RunFrames(1);
    EXPECT_NEAR(body->GetVelocity().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(body->GetVelocity().y, c.expected.y, 1e-3f);
    EXPECT_NEAR(body->GetVelocity().z, c.expected.z, 1e-3f);
    engine::DestroyImmediate(o);
  }
}

TEST_F(PhysicsForceTest, ExplosionAtTheNearestPointTurnsABox) {
  engine::GameObject* o = MakeBox("Crate", Vector3(), Vector3(1, 1, 1), 1.0f);
  auto* body = o->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // Lowered centre: the push at the box's nearest point points up and in, off the centre line.
  body->AddExplosionForce(10.0f, Vector3(-2, 0.4f, 0), 0.0f, 3.0f, ForceMode::Impulse);
  RunFrames(1);
  EXPECT_GT(body->GetVelocity().x, 0.0f);
  EXPECT_GT(body->GetVelocity().y, 0.0f);
  EXPECT_GT(body->GetAngularVelocity().Magnitude(), 0.1f);
}

}  // namespace
