/*
 * Drives swipe detection, two joysticks, a finger line and a trail with simulated pointer input
 * and checks what they report. Each step feeds a Down, Move or Up and then runs a frame, since the
 * widgets answer while frames run. The swipe tests collect event data through a subscribed lambda;
 * the joystick tests build a live element from a template through the UI manager and read its axes
 * and position. Positions are pixels on a 1280 x 720 screen with y growing upwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/SwipeDetector.h"
#include "helper_kit/ui/SwipeTrail.h"
#include "helper_kit/ui/UIJoystick.h"
#include "helper_kit/ui/UIJoystickAnimated.h"
#include "helper_kit/ui/UIJoystickLineRenderer.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

class InputWidgetsTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    InitManager();
  }
  /// A stroke of the primary pointer from `from` to `to` over `frames` frames, released at the end.
  void Stroke(engine::Vector2 from, engine::Vector2 to, int frames) {
    Input().Down(from.x, from.y);
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      // The fraction i / frames ends at exactly 1, so the last Move lands on `to`. From (600, 300)
      // to (700, 320) in 5 frames the pointer visits (620, 304), (640, 308) and so on. With 0
      // frames the loop is skipped and the pointer jumps on release.
      const engine::Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
      Input().Move(p.x, p.y);
      RunFrames(1);
    }
    Input().Up(to.x, to.y);
    RunFrames(1);
  }
};

TEST_F(InputWidgetsTest, AQuickStrokeIsASwipeAlongItsLongerAxis) {
  auto* detector = engine::GameObject::Create("Swipes")->AddComponent<helperkit::SwipeDetector>();
  std::vector<engine::Vector2> seen;
  // `seen` is captured by reference, so it has to outlive the frames in which the detector can
  // fire.
  detector->OnSwipeEvent().Add(detector,
                               [&](const helperkit::SwipeEventData& e) { seen.push_back(e.direction); });
  struct Case {
    const char* name;
    engine::Vector2 from, to;
    int frames;
    std::vector<engine::Vector2> expected;
  };
  // Lengths compare as fractions of their screen side, not as pixels. "right" covers 100 / 1280 =
  // 7.8 % across against 20 / 720 = 2.8 % up, so x wins; "equal fractions" has no longer axis and
  // gives no swipe. "too slow" covers 23 % of the width, so only its duration can rule it out.
  const std::vector<Case> cases = {
      {"right", {600, 300}, {700, 320}, 5, {{1, 0}}},     {"left", {600, 300}, {500, 290}, 5, {{-1, 0}}},
      {"up", {600, 300}, {610, 420}, 5, {{0, 1}}},        {"down", {600, 300}, {590, 200}, 5, {{0, -1}}},
      {"too short", {600, 300}, {605, 302}, 5, {}},        // below 1 % of the 1280 x 720 screen
      {"equal fractions", {600, 300}, {728, 372}, 5, {}},  // 10 % of each side
      {"too slow", {600, 300}, {900, 300}, 70, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One detector serves all cases, so swipes left from the previous case would spoil the
    // comparison.
    seen.clear();
    Stroke(c.from, c.to, c.frames);
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(InputWidgetsTest, HeldSwipesChainFromWhereTheLastOneEnded) {
  auto* detector = engine::GameObject::Create("Swipes")->AddComponent<helperkit::SwipeDetector>();
  // Swipes are now reported while the pointer is still down; this test never sends an Up.
  detector->m_triggerOnHold = true;
  std::vector<helperkit::SwipeEventData> seen;
  detector->OnSwipeEvent().Add(detector, [&](const helperkit::SwipeEventData& e) { seen.push_back(e); });
  // 60 px right per frame, then up: each step passes the threshold by itself.
  Input().Down(100, 100);
  RunFrames(1);
  for (engine::Vector2 p :
       {engine::Vector2(160, 100), engine::Vector2(220, 100), engine::Vector2(220, 160)}) {
    Input().Move(p.x, p.y);
    RunFrames(1);
  }
  // Stops the test here on a wrong count, because the lines below index into the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].startMousePos, engine::Vector2(160, 100));
  // Shows that the start point moved on. Measured from the press at (100, 100), the last position
  // would be 120 / 1280 = 9.4 % right against 60 / 720 = 8.3 % up, and the swipe would go right.
  EXPECT_EQ(seen[2].direction, engine::Vector2(0, 1));
}

/// A 200 x 200 joystick in the lower-left area, with a stick and a centre mark.
class UIJoystickTest : public InputWidgetsTest {
 protected:
  template <typename T>
  T& MakeJoystick(
      const std::function<void(T&, engine::GameObject&, engine::GameObject&, engine::GameObject&)>& wire) {
    // `wire` receives the template's own objects, before AddUIElement makes the live element from
    // them. Tests must therefore use the returned reference, not the objects seen inside `wire`.
    // The final cast is unchecked and relies on the root carrying a T.
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype("Joystick"));
    Rect(*root).SetSizeDelta({200, 200});
    // Measured from the screen centre: (640 - 400, 360 - 150) puts the joystick at (240, 210), the
    // home position the tests expect.
    Rect(*root).SetAnchoredPosition({-400, -150});
    root->AddComponent<engine::Image>();
    engine::GameObject* centre = templ->Own(RectPrototype("Centre"));
    centre->GetTransform().SetParent(&root->GetTransform(), false);
    engine::GameObject* stick = templ->Own(RectPrototype("Stick"));
    stick->GetTransform().SetParent(&root->GetTransform(), false);
    stick->AddComponent<engine::Image>();
    engine::GameObject* arrow = templ->Own(RectPrototype("Arrow"));
    arrow->GetTransform().SetParent(&root->GetTransform(), false);
    arrow->AddComponent<engine::Image>();
    T* joystick = root->AddComponent<T>();
    wire(*joystick, *root, *centre, *stick);
    // Keeps the template alive after this function returns; a second call in the same test would
    // replace it.
    m_template = templ;
    return *static_cast<T*>(Manager().AddUIElement(templ.get(), helperkit::UILifeTime::Permanent, false, 0));
  }
  // Drops z so that a position can be compared with a Vector2.
  static engine::Vector2 XY(const engine::Transform& t) { return {t.GetPosition().x, t.GetPosition().y}; }
  std::shared_ptr<engine::Template> m_template;
};

TEST_F(UIJoystickTest, TheFloatingJoystickComesUpUnderTheFingerAndSpringsBack) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  auto& joystick =
      MakeJoystick<helperkit::UIJoystick>([](helperkit::UIJoystick& j, engine::GameObject&,
                                             engine::GameObject& centre, engine::GameObject& stick) {
        j.CenterReference = &Rect(centre);
        j.StickRect = &Rect(stick);
      });
  RunFrames(1);
  const engine::Vector2 home = XY(joystick.GetTransform());
  EXPECT_EQ(home, engine::Vector2(240, 210));
  EXPECT_FLOAT_EQ(joystick.GetRadius(), 100.0f);
  EXPECT_EQ(joystick.Horizontal(), 0.0f);

  Input().Down(900, 400);  // anywhere on the screen
  RunFrames(1);
  EXPECT_TRUE(joystick.JoystickDown());
  EXPECT_EQ(XY(joystick.GetTransform()), engine::Vector2(900, 400));
  // 50 px right of the press, divided by the radius of 100, gives 0.5.
  Input().Move(950, 400);
  RunFrames(1);
  EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-4f);
  Input().Move(1200, 400);  // beyond the radius: the stick stays on the circle
  RunFrames(1);
  EXPECT_NEAR(joystick.Horizontal(), 1.0f, 1e-4f);
  // The unclamped axis keeps the true distance: (1200 - 900) / 100 = 3.
  EXPECT_NEAR(joystick.HorizontalUnclamped(), 3.0f, 1e-4f);
  EXPECT_EQ(joystick.Vertical(), 0.0f);

  Input().Up(1200, 400);
  RunFrames(1);
  EXPECT_EQ(joystick.Horizontal(), 0.0f);                             // not held
  EXPECT_EQ(XY(joystick.GetTransform()), engine::Vector2(900, 400));  // the stick springs back first
  RunFrames(90);
  EXPECT_EQ(XY(joystick.GetTransform()), home);

  // Paused mid-use: everything snaps home, the held state stays.
  Input().Down(700, 300);
  RunFrames(1);
  Input().Move(760, 300);
  RunFrames(1);
  helperkit::TimeScaleManager::Pause();
  RunFrames(1);
  EXPECT_EQ(XY(joystick.GetTransform()), home);
  EXPECT_EQ(XY(*joystick.StickRect), XY(*joystick.CenterReference));
  EXPECT_TRUE(joystick.JoystickDown());
}

TEST_F(UIJoystickTest, TheAnimatedJoystickOnlyAnswersInsideItsTouchArea) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  auto& joystick = MakeJoystick<helperkit::UIJoystickAnimated>(
      [](helperkit::UIJoystickAnimated& j, engine::GameObject& root, engine::GameObject& centre,
         engine::GameObject& stick) {
        j.m_mainTransform = &Rect(root);
        j.m_centerReference = &Rect(centre);
        j.m_stickRect = &Rect(stick);
        j.m_touchArea = &Rect(root);  // the 200 x 200 base: x 140-340, y 110-310
        // The arrow is not among the arguments of `wire`, so it is found by the name MakeJoystick
        // gives it.
        j.m_image = root.GetTransform().Find("Arrow")->GetGameObject().GetComponent<engine::Image>();
      });
  RunFrames(1);
  Input().Down(900, 400);
  RunFrames(1);
  EXPECT_FALSE(joystick.JoystickDown());
  // Ends the rejected press, so that the next Down counts as a new one.
  Input().Up(900, 400);
  RunFrames(1);

  Input().Down(240, 210);
  RunFrames(1);
  EXPECT_TRUE(joystick.JoystickDown());
  EXPECT_TRUE(joystick.m_image->IsEnabled());
  Input().Move(240, 260);
  RunFrames(1);
  EXPECT_NEAR(joystick.Vertical(), 0.5f, 1e-4f);
  // The stick is straight above the centre, so 90 degrees means the arrow's zero angle points
  // right and turns anticlockwise.
  EXPECT_NEAR(joystick.m_image->GetTransform().GetEulerAngles().z, 90.0f, 1e-2f);  // turned towards the stick
  Input().Up(240, 260);
  RunFrames(1);
  EXPECT_GT(joystick.Vertical(), 0.0f);  // still reported while the stick returns
  // On release the two readings part: the unclamped one drops to 0 at once, while Vertical follows
  // the returning stick.
  EXPECT_EQ(joystick.VerticalUnclamped(), 0.0f);
  RunFrames(120);
  EXPECT_NEAR(joystick.Vertical(), 0.0f, 0.02f);
  EXPECT_FALSE(joystick.m_image->IsEnabled());  // hidden once back and its back animation is over
}

TEST_F(InputWidgetsTest, ALineAndATrailFollowTheFinger) {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});

  auto* lineObject = engine::GameObject::Create("Line");
  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  auto* lineWidget = lineObject->AddComponent<helperkit::UIJoystickLineRenderer>();
  lineWidget->m_offset = {0, 1, 0};
  auto* trailObject = engine::GameObject::Create("Trail");
  auto* particles = trailObject->AddComponent<engine::ParticleSystem>();
  particles->SetStartLifetime(0.2f);
  particles->Play();
  auto* trail = trailObject->AddComponent<helperkit::SwipeTrail>();
  // Reads as null once the object is destroyed, where the raw pointer would dangle.
  engine::Ref<engine::GameObject> trailRef(trailObject);

  Input().Down(640, 360);
  RunFrames(1);
  EXPECT_TRUE(line->IsEnabled());
  EXPECT_EQ(line->GetPositionCount(), 3);
  const engine::Vector3 start = lineWidget->GetStartPoint();
  EXPECT_NEAR(start.x, 0.0f, 1e-3f);  // the middle of the screen, 10 m in front of the camera
  // The camera stands at z = -10, so a z equal to the near clip distance lies 10 units beyond the
  // near plane.
  EXPECT_NEAR(start.z, cameraObject->GetComponent<engine::Camera>()->GetNearClipPlane(), 1e-2f);
  // The middle of the three points is the start point shifted by m_offset.
  EXPECT_EQ(line->GetPosition(1), start + engine::Vector3(0, 1, 0));
  EXPECT_NEAR(trail->GetTransform().GetPosition().z, 1.0f, 1e-3f);  // on the plane 1 m past the origin
  Input().Move(900, 360);
  RunFrames(1);
  EXPECT_GT(line->GetPosition(2).x, start.x);
  EXPECT_GT(trail->GetTransform().GetPosition().x, 0.0f);

  Input().Up(900, 360);
  RunFrames(1);
  EXPECT_FALSE(line->IsEnabled());
  // The trail is done on release, but its object still exists here; it goes only after the 0.2 s
  // particles have died, which the 30 frames below allow for.
  EXPECT_TRUE(trail->IsDone());
  RunFrames(30);
  EXPECT_EQ(trailRef.Get(), nullptr);  // gone with its last particles
}

}  // namespace
