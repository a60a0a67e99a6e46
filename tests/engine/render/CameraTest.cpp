/*
 * Checks the camera's conversions between world, screen and viewport, the rays it casts, and how
 * the main camera is chosen. Points are converted one way and back again, so both directions have
 * to agree with each other as well as with the worked values. Screen points have their origin at
 * the bottom left and carry the depth in front of the camera, in metres, as z. Expected values
 * assume a 1280 x 720 screen unless a target texture sets another size.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class CameraTest : public pftest::EngineTest {
 protected:
  // Pass false for `main` to leave the camera untagged, so that Camera::Main() passes it over.
  engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& euler,
                             bool main = true) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    if (main) {
      object->SetTag("MainCamera");
    }
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(euler);
    return object->AddComponent<engine::Camera>();
  }
};

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenPointAtKnownPoints) {
  engine::Camera* camera = MakeCamera(engine::Vector3::Zero(), engine::Vector3::Zero());
  // 1280 x 720, 60 degrees vertically: at 10 m the view is 2 * 10 * tan(30) high.
  const float half = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);
  const float aspect = 1280.0f / 720.0f;
  struct Case {
    engine::Vector3 world;
    engine::Vector3 screen;
  };
  // `half` is about 5.77 m, the distance from the middle of the view to its top edge at 10 m. The
  // fifth case goes half of the way left and up: 640 - 320 = 320 and 360 + 180 = 540.
  const std::vector<Case> cases = {
      {{0, 0, 10}, {640, 360, 10}},
      {{0, half, 10}, {640, 720, 10}},
      {{0, -half, 10}, {640, 0, 10}},
      {{half * aspect, 0, 10}, {1280, 360, 10}},
      {{-half * aspect * 0.5f, half * 0.5f, 10}, {320, 540, 10}},
      {{0, 0, 2}, {640, 360, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world.ToString());
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
    // Depth in z is what makes the way back possible: without it a screen point stands for a whole
    // ray.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenPointToRayGoesThroughTheWorldPointAndRoundTrips) {
  // Moved and turned on two axes, so an error in either the position or the rotation shows up.
  engine::Camera* camera = MakeCamera(engine::Vector3(2, 5, -8), engine::Vector3(25, -15, 0));
  const std::vector<engine::Vector3> points = {{0, 0, 0}, {3, 1, 4}, {-2, 0.5f, 10}, {6, -1, 2}};
  for (const engine::Vector3& p : points) {
    SCOPED_TRACE(p.ToString());
    const engine::Vector3 screen = camera->WorldToScreenPoint(p);
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    // The ray starts on the near plane and passes through the point.
    const engine::Vector3 toPoint = p - ray.origin;
    // Both vectors have length 1, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(engine::Vector3::Dot(toPoint.Normalized(), ray.direction), 1.0f, 1e-4f);
    // Measured along the forward axis, because away from the middle of the screen the straight
    // distance to the near plane is longer than the clip distance.
    EXPECT_NEAR(engine::Vector3::Dot(ray.origin - camera->GetTransform().GetPosition(),
                                     camera->GetTransform().Forward()),
                camera->GetNearClipPlane(), 1e-3f);
    ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f);
    const engine::Vector3 viewport = camera->ScreenToViewportPoint(screen);
    ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-3f);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 2e-3f);
  }
  // The ray through the middle of the screen runs along the camera's forward axis.
  const engine::Ray centre = camera->ScreenPointToRay(engine::Vector3(640, 360, 0));
  ExpectNear(centre.direction, camera->GetTransform().Forward(), 1e-4f);
}

TEST_F(CameraTest, OrthographicCamerasMapLinearlyAndCastParallelRays) {
  engine::Camera* camera = MakeCamera(engine::Vector3::Zero(), engine::Vector3::Zero());
  camera->SetOrthographic(true);
  // The size is half the view's height: 10 m fill 720 pixels, so y 5 is the top edge at whatever
  // depth.
  camera->SetOrthographicSize(5.0f);
  ExpectNear(camera->WorldToScreenPoint(engine::Vector3(0, 5, 7)), engine::Vector3(640, 720, 7), 0.05f);
  const engine::Ray a = camera->ScreenPointToRay(engine::Vector3(0, 0, 0));
  const engine::Ray b = camera->ScreenPointToRay(engine::Vector3(1280, 720, 0));
  ExpectNear(a.direction, engine::Vector3::Forward(), 1e-5f);
  ExpectNear(b.direction, engine::Vector3::Forward(), 1e-5f);
  // Opposite screen corners give origins one full view apart, 10 m high and 10 * 1280 / 720 = 17.8
  // m wide.
  ExpectNear(b.origin - a.origin, engine::Vector3(10.0f * 1280.0f / 720.0f, 10.0f, 0.0f), 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  engine::Camera* other = MakeCamera(engine::Vector3::Zero(), engine::Vector3::Zero(), false);
  // An enabled camera without the tag does not count as main, and with no candidate the answer is
  // null.
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  engine::Camera* first = MakeCamera(engine::Vector3::Zero(), engine::Vector3::Zero());
  engine::Camera* second = MakeCamera(engine::Vector3::Zero(), engine::Vector3::Zero());
  EXPECT_EQ(engine::Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), second);
  first->SetEnabled(true);  // enabled again: now after the second
  EXPECT_EQ(engine::Camera::Main(), second);
  // Cameras are listed by rising depth, here -3, then the untouched one, then 5, whatever order
  // they were created or enabled in.
  other->SetDepth(5.0f);
  first->SetDepth(-3.0f);
  const std::vector<engine::Camera*> order = engine::Camera::AllCameras();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.front(), first);
  EXPECT_EQ(order.back(), other);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
  engine::Camera* camera = MakeCamera(engine::Vector3::Zero(), engine::Vector3::Zero());
  // Pixel size and aspect now follow the 200 x 100 texture, so the middle of the view is (100, 50)
  // and not (640, 360).
  camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(200, 100));
  EXPECT_EQ(camera->PixelWidth(), 200);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  ExpectNear(camera->WorldToScreenPoint(engine::Vector3(0, 0, 5)), engine::Vector3(100, 50, 5), 1e-3f);
}

}  // namespace
