/*
 * Runs a physics world on a backend that does no simulation, which shows what the world does by
 * itself. The fixture hands the address of its own counter to the backend it builds, so the steps
 * the world asks for can be read in the test.
 */
#include <gtest/gtest.h>

#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::Vector3;

/// The null backend, counting the steps it is asked to take.
class NullBackendCounting final : public engine::NullPhysicsBackend {
 public:
  explicit NullBackendCounting(int* steps) : m_steps(steps) {}
  void Step(float deltaTime, engine::PhysicsStepResult& result) override {
    ++*m_steps;
    NullPhysicsBackend::Step(deltaTime, result);
  }

 private:
  int* m_steps;
};

class PhysicsNullBackendTest : public pftest::PhysicsTest {
 protected:
  std::unique_ptr<engine::IPhysicsBackend> MakeBackend() override {
    return std::make_unique<NullBackendCounting>(&m_steps);
  }
  int m_steps = 0;
};

TEST_F(PhysicsNullBackendTest, AnEmptyWorldNeverSteps) {
  RunFrames(10);
  EXPECT_EQ(m_steps, 0);
  // One box is enough to make the world step once per frame; once it is destroyed the count must
  // stay at 3.
  engine::GameObject* box = MakeBox("Box", Vector3(), Vector3::One());
  RunFrames(3);
  EXPECT_EQ(m_steps, 3);
  engine::DestroyImmediate(box);
  RunFrames(3);
  EXPECT_EQ(m_steps, 3);
}

TEST_F(PhysicsNullBackendTest, WithoutSimulationNothingMovesOrTouches) {
  MakeGround();
  // The ball reaches 0.1 m into the ground (0.4 - 0.5), and 20 frames at 1 m/s would carry it 0.4
  // m, so a simulating backend would give both contacts and movement.
  engine::GameObject* ball = MakeSphere("Ball", Vector3(0, 0.4f, 0), 0.5f, 1.0f);
  auto* log = ball->AddComponent<pftest::ContactRecorder>();
  auto* body = ball->GetComponent<engine::Rigidbody>();
  body->SetVelocity(Vector3(1, 0, 0));
  RunFrames(20);
  EXPECT_EQ(ball->GetTransform().GetPosition(), Vector3(0, 0.4f, 0));
  EXPECT_EQ(body->GetVelocity(), Vector3(1, 0, 0));  // kept as given
  EXPECT_TRUE(log->lines.empty());
  EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 5, 0), Vector3::Down()));
  EXPECT_TRUE(engine::Physics::OverlapSphere(Vector3(), 5.0f).empty());
}

}  // namespace
