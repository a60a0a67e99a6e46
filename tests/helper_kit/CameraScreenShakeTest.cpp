/*
 * Exercises a camera shake frame by frame and checks the offsets it draws, how far the camera
 * moves and when the shake ends. A driver component on the same object steps the shake in its
 * Update, so running frames is what moves a shake forward, and the driver keeps a copy of each new
 * offset. The tests then compare those offsets and the camera position with the start point (1, 2,
 * 3). Offsets are random, so the checks use bounds and ratios instead of fixed values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/CameraScreenShake.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

/// Steps the shake on its object once per frame with the unscaled frame time, as an owner does,
/// and keeps the offsets drawn (one entry per step in which the draw count moved on).
class ShakeTestDriver : public engine::Component {
  PF_COMPONENT(ShakeTestDriver, engine::Component)

 public:
  void Update() override {
    auto* shake = GetComponent<helperkit::CameraScreenShake>();
    // A step may reuse the previous offset, so the count before and after tells whether this step
    // drew a new one. The shake has to sit on the same object, because the pointer is used without
    // a null check.
    const int before = shake->Counter();
    shake->UpdateManually();
    if (shake->Counter() != before) {
      draws.push_back(shake->Offset());
    }
  }
  std::vector<engine::Vector2> draws;
};

PF_DEFINE_COMPONENT(ShakeTestDriver) {}

/// A camera object at (1, 2, 3) with a shake and a driver, on 0.02 s frames.
class CameraScreenShakeTest : public pftest::EngineTest {
 protected:
  // With 0.02 s frames a 0.1 s shake spans five steps, and the speeds in the tests turn into plain
  // fractions per step.
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    m_camera = engine::GameObject::Create("Camera");
    m_camera->GetTransform().SetPosition(Vector3(1, 2, 3));
    m_shake = m_camera->AddComponent<helperkit::CameraScreenShake>();
    m_driver = m_camera->AddComponent<ShakeTestDriver>();
    RunFrames(1);
  }

  engine::GameObject* m_camera = nullptr;
  helperkit::CameraScreenShake* m_shake = nullptr;
  ShakeTestDriver* m_driver = nullptr;
};

TEST_F(CameraScreenShakeTest, DefaultShakeLastsATenthOfASecondFromAFirstDrawAtItsStart) {
  EXPECT_FALSE(m_shake->IsShaking());
  m_shake->StartShake(helperkit::CameraScreenShakeParams());
  EXPECT_TRUE(m_shake->IsShaking());
  RunFrames(1);
  ASSERT_EQ(m_driver->draws.size(), 1u);
  EXPECT_LE(engine::Mathf::Abs(m_driver->draws[0].x), 0.25f);
  EXPECT_LE(engine::Mathf::Abs(m_driver->draws[0].y), 0.25f);
  // Only x and y move, by the offset x min(1, 30 x 0.02).
  const Vector3 moved = m_camera->GetTransform().GetPosition() - Vector3(1, 2, 3);
  EXPECT_NEAR(moved.x, m_driver->draws[0].x * 0.6f, 1e-5f);
  EXPECT_NEAR(moved.y, m_driver->draws[0].y * 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(moved.z, 0.0f);

  // Starts at 1 because one frame of the shake has already run. Five steps of 0.02 s make 0.1 s,
  // and a sixth is accepted for floating-point rounding. The limit of 100 ends the loop if the
  // shake does not stop.
  int frames = 1;
  while (m_shake->IsShaking() && frames < 100) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 6);
}

TEST_F(CameraScreenShakeTest, OffsetsShrinkWithEachDraw) {
  helperkit::CameraScreenShakeParams params;
  params.duration = 1.0f;
  params.amount = 2.0f;
  params.shakeDeltaTime = 0.01f;  // a new offset every step
  m_shake->StartShake(params);
  // Thirty frames are 0.6 s, well inside the 1 s duration, so the shake is still drawing when the
  // offsets are checked.
  RunFrames(30);
  ASSERT_GE(m_driver->draws.size(), 25u);
  float largest = 0.0f;
  for (size_t i = 0; i < m_driver->draws.size(); ++i) {
    // The bound is the amount divided by the draw number counted from 1: 2, then 1, then about
    // 0.67, and 0.08 by the 25th draw.
    const float bound = params.amount / static_cast<float>(i + 1);
    EXPECT_LE(engine::Mathf::Abs(m_driver->draws[i].x), bound) << i;
    EXPECT_LE(engine::Mathf::Abs(m_driver->draws[i].y), bound) << i;
    largest = engine::Mathf::Max(largest, engine::Mathf::Abs(m_driver->draws[i].x));
  }
  // Offsets that were all zero would satisfy the bounds above, so at least one must be non-zero.
  EXPECT_GT(largest, 0.0f);
}

TEST_F(CameraScreenShakeTest, ASecondShakeReplacesTheRunningOneOnlyWhenAllowed) {
  helperkit::CameraScreenShakeParams first;
  first.duration = 1.0f;
  helperkit::CameraScreenShakeParams second;
  second.duration = 2.0f;
  second.amount = 5.0f;
  helperkit::CameraScreenShakeParams none;
  none.duration = 0.0f;

  m_shake->StartShake(first);
  RunFrames(3);
  m_shake->StartShake(second);
  // The amount is still the default 0.25 and not 5, so the second request was ignored while the
  // first shake ran.
  EXPECT_FLOAT_EQ(m_shake->Params().amount, 0.25f);
  EXPECT_EQ(m_shake->Counter(), 1);

  m_shake->m_allowCurrentShakeOverwrite = true;
  // Overwriting is now allowed, yet a request of zero duration still leaves the running shake and
  // its parameters in place.
  m_shake->StartShake(none);
  EXPECT_FLOAT_EQ(m_shake->Params().duration, 1.0f);
  m_shake->StartShake(second);
  EXPECT_FLOAT_EQ(m_shake->Params().amount, 5.0f);
  // An accepted shake starts its draw count again at 0, and the count stays there until the next
  // step.
  EXPECT_EQ(m_shake->Counter(), 0);
}

TEST_F(CameraScreenShakeTest, EasesBackToItsPlaceAfterTheShakeWhenAsked) {
  m_shake->m_lerpPositionBack = true;
  helperkit::CameraScreenShakeParams params;
  params.amount = 1.0f;
  params.lerpSpeedBack = 10.0f;  // a fifth of the way a step
  m_shake->StartShake(params);
  RunFrames(6);
  ASSERT_FALSE(m_shake->IsShaking());
  const Vector3 start = m_camera->GetTransform().GetLocalPosition();
  ASSERT_GT((start - Vector3(1, 2, 3)).Magnitude(), 0.0f);
  RunFrames(1);
  const Vector3 after = m_camera->GetTransform().GetLocalPosition();
  // The speed 10 times 0.02 s is 0.2, so one step leaves 0.8 of the distance that was measured
  // just before it.
  EXPECT_NEAR((after - Vector3(1, 2, 3)).Magnitude(), 0.8f * (start - Vector3(1, 2, 3)).Magnitude(), 1e-4f);
  // A hundred steps at 0.8 each leave about 2e-10 of the distance, so the camera must be back at
  // its start.
  RunFrames(100);
  EXPECT_EQ(m_camera->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
}

}  // namespace
