/*
 * Lets spheres fall for half a second and compares their speeds, to show that the component adds a
 * fixed downward acceleration on top of world gravity, whatever the mass. All bodies fall in the
 * same scene at once.
 */
#include "helper_kit/ExtraGravity.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "tests/support/PhysicsSceneTest.h"

namespace {

using engine::Vector3;

class ExtraGravityTest : public pftest::PhysicsSceneTest {};

TEST_F(ExtraGravityTest, AddsItsAccelerationDownwardsWhateverTheMass) {
  struct Case {
    const char* name;
    float mass;
    bool withExtra;
    float gravity;
    bool worldGravity;
    float expectedAcceleration;  // downwards, m/s²
  };
  // Extra and world gravity add up: 10 + 9.81 = 19.81, for 1 kg and 5 kg alike. A plain force of
  // fixed size would give the heavier ball less.
  const Case cases[] = {
      {"world gravity only", 1.0f, false, 0.0f, true, 9.81f},
      {"default extra, 1 kg", 1.0f, true, 10.0f, true, 19.81f},
      {"default extra, 5 kg", 5.0f, true, 10.0f, true, 19.81f},
      {"extra 3 without world gravity", 2.0f, true, 3.0f, false, 3.0f},
  };
  std::vector<engine::Rigidbody*> bodies;
  float x = 0.0f;
  for (const Case& c : cases) {
    engine::GameObject* ball = MakeSphere(c.name, Vector3(x, 100, 0), 0.2f, c.mass);
    // Set 2 m apart so that the balls do not touch and disturb each other.
    x += 2.0f;
    auto* body = ball->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(c.worldGravity);
    if (c.withExtra) {
      auto* extra = ball->AddComponent<helperkit::ExtraGravity>();
      if (c.gravity != 10.0f) {  // 10 stays the component's own default
        extra->m_gravity = c.gravity;
      }
    }
    bodies.push_back(body);
  }
  RunFrames(25);  // 0.5 s
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Vector3 v = bodies[i]->GetVelocity();
    // Starting from rest, the speed is acceleration times 0.5 s, for example 19.81 x 0.5 = 9.905
    // m/s downwards.
    EXPECT_NEAR(v.y, -cases[i].expectedAcceleration * 0.5f, 0.01f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
  }
}

}  // namespace
