/*
 * Moves a joystick that takes input only inside a touch area and adds showing, hiding and turning
 * to the movement. Start() fixes the radius and the resting position. Update() then runs in a set
 * order: it advances the timer, reads the press, moves the stick, decides on hiding, may start the
 * back timer, and finally turns the image. The hide decision and the timer start both depend on
 * the timer's state, so their order within the frame matters.
 */
#include "helper_kit/ui/UIJoystickAnimated.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIJoystickAnimated) {
  type.Field("m_sprites", &UIJoystickAnimated::m_sprites);
  type.Field("m_spritesBackAnim", &UIJoystickAnimated::m_spritesBackAnim);
  type.Field("m_radiusScale", &UIJoystickAnimated::m_radiusScale);
  type.Field("m_smoothTime", &UIJoystickAnimated::m_smoothTime);
  type.Field("m_backAnimDuration", &UIJoystickAnimated::m_backAnimDuration);
  type.Field("m_minDistanceToReset", &UIJoystickAnimated::m_minDistanceToReset);
  type.Field("m_stayVisibleAndResetPosition", &UIJoystickAnimated::m_stayVisibleAndResetPosition);
  type.Field("m_mainTransform", &UIJoystickAnimated::m_mainTransform);
  type.Field("m_stickRect", &UIJoystickAnimated::m_stickRect);
  type.Field("m_centerReference", &UIJoystickAnimated::m_centerReference);
  type.Field("m_touchArea", &UIJoystickAnimated::m_touchArea);
  type.Field("m_image", &UIJoystickAnimated::m_image);
  type.Field("m_extraImages", &UIJoystickAnimated::m_extraImages);
}

namespace {
engine::Vector2 AnimatedJoystickXY(const engine::Transform& t) {
  const engine::Vector3 p = t.GetPosition();
  return {p.x, p.y};
}
void AnimatedJoystickPlace(engine::Transform* t, engine::Vector2 p) {
  if (t != nullptr) {
    t->SetPosition(engine::Vector3(p.x, p.y, t->GetPosition().z));
  }
}
}  // namespace

// The radius is in pixels, from the main rect's height: 300 units, radius scale 0.5 and canvas
// scale 2 give 300. The position taken here is where SetVisible(false) returns the joystick in
// stay-visible mode.
void UIJoystickAnimated::Start() {
  UIManager* manager = UIManager::InstanceBase();
  m_canvas = manager != nullptr ? manager->GetCanvas() : GetComponentInParent<engine::Canvas>();
  const float scale = m_canvas ? m_canvas->GetScaleFactor() : 1.0f;
  const float height = m_mainTransform ? m_mainTransform->GetRect().height : 0.0f;
  m_radius = height * m_radiusScale * scale;
  if (m_mainTransform) {
    m_initialPosition = AnimatedJoystickXY(*m_mainTransform);
  }
}

void UIJoystickAnimated::Update() {
  engine::RectTransform* main = m_mainTransform.Get();
  engine::RectTransform* stick = m_stickRect.Get();
  engine::RectTransform* centre = m_centerReference.Get();
  // The timer is advanced below this check, so although it counts unscaled time it stands still
  // during a pause.
  if (engine::Time::TimeScale() == 0.0f || main == nullptr || stick == nullptr || centre == nullptr) {
    return;
  }
  m_backAnimTimer.UpdateUnscaled();
  const engine::Vector3 pointer3 = engine::Input::MousePosition();
  const engine::Vector2 pointer(pointer3.x, pointer3.y);
  const engine::RectTransform* area = m_touchArea.Get();
  // Leaving the area counts as letting go, even with the button down. Coming back with it still
  // down holds the stick again around the old centre, since only a new press moves the joystick.
  // Without a touch area no press is taken.
  if (area != nullptr && engine::RectTransformUtility::RectangleContainsScreenPoint(*area, pointer)) {
    m_joystickDown = engine::Input::GetMouseButton(0);
    m_touchPosition = pointer;
    if (engine::Input::GetMouseButtonDown(0)) {
      AnimatedJoystickPlace(main, pointer);
      AnimatedJoystickPlace(centre, pointer);
      AnimatedJoystickPlace(stick, pointer);
      SetVisible(true);
      // A new press ends a back animation left from the previous use.
      m_backAnimTimer.Stop();
    }
  } else {
    m_joystickDown = false;
  }
  const engine::Vector2 c = AnimatedJoystickXY(*centre);
  if (m_joystickDown) {
    const engine::Vector2 offset = m_touchPosition - c;
    // Beyond the radius only the direction of the pointer counts: an offset of (0, 250) with
    // radius 100 puts the stick at (0, 100) from the centre.
    AnimatedJoystickPlace(
        stick, offset.Magnitude() <= m_radius ? m_touchPosition : c + offset.Normalized() * m_radius);
  } else {
    const engine::Vector2 back =
        engine::Vector2::SmoothDamp(AnimatedJoystickXY(*stick), c, m_smoothCurrentVelocity, m_smoothTime,
                                    engine::Mathf::Infinity, engine::Time::DeltaTime());
    AnimatedJoystickPlace(stick, back);
    // Hiding waits while the back timer runs. In stay-visible mode this call moves the joystick
    // home instead.
    if ((back - c).Magnitude() < m_minDistanceToReset && m_backAnimTimer.State() != TimerState::Running) {
      SetVisible(false);
    }
  }
  const engine::Vector2 offset = AnimatedJoystickXY(*stick) - AnimatedJoystickXY(*centre);
  const float d = m_radius > 0.0f ? offset.Magnitude() / m_radius : 0.0f;
  // The timer starts only while the released stick is still closing in, so one resting on the
  // centre does not start it again. With radius 100 the limit of 0.05 is 5 pixels, wider than the
  // default hide distance of 2, so the timer can begin before the stick is near enough to hide.
  if (m_backAnimTimer.State() != TimerState::Running && d < 0.05f && d < m_lastNormalizedDistance &&
      !m_joystickDown) {
    m_backAnimTimer.Start(m_backAnimDuration, false);
  }
  SetRotation(offset);
  // Stored last, because the test above needs the distance of the previous frame.
  m_lastNormalizedDistance = d;
}

// In stay-visible mode the images are left alone: showing does nothing, and hiding puts main rect,
// centre and stick back at the start position, the parent-most rect first.
void UIJoystickAnimated::SetVisible(bool visible) {
  if (m_stayVisibleAndResetPosition) {
    if (!visible) {
      AnimatedJoystickPlace(m_mainTransform.Get(), m_initialPosition);
      AnimatedJoystickPlace(m_centerReference.Get(), m_initialPosition);
      AnimatedJoystickPlace(m_stickRect.Get(), m_initialPosition);
    }
    return;
  }
  if (engine::Image* image = m_image.Get()) {
    image->SetEnabled(visible);
  }
  if (m_stickRect) {
    if (auto* stickImage = m_stickRect->GetComponent<engine::Image>()) {
      stickImage->SetEnabled(visible);
    }
  }
  for (const engine::Ref<engine::Image>& extra : m_extraImages) {
    if (engine::Image* image = extra.Get()) {
      image->SetEnabled(visible);
    }
  }
}

// A zero direction has no angle, so the image keeps its last rotation. Otherwise the angle runs
// counter-clockwise from the right: (1, 0) gives 0 degrees and (0, 1) gives 90.
void UIJoystickAnimated::SetRotation(engine::Vector2 direction) {
  engine::Image* image = m_image.Get();
  if (image == nullptr || direction.SqrMagnitude() == 0.0f) {
    return;
  }
  const float degrees = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
  image->GetTransform().SetRotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 0.0f, degrees)));
}

// Not tied to the held flag, so the axes fade out with the returning stick instead of dropping to
// zero on release.
engine::Vector2 UIJoystickAnimated::StickOffset() const {
  const engine::RectTransform* stick = m_stickRect.Get();
  const engine::RectTransform* centre = m_centerReference.Get();
  if (stick == nullptr || centre == nullptr || m_radius <= 0.0f) {
    return {};
  }
  return (AnimatedJoystickXY(*stick) - AnimatedJoystickXY(*centre)) / m_radius;
}

float UIJoystickAnimated::Horizontal() const {
  return StickOffset().x;
}

float UIJoystickAnimated::Vertical() const {
  return StickOffset().y;
}

// With the stick held at the rim this keeps growing with the pointer: 180 pixels at radius 120
// gives 1.5.
float UIJoystickAnimated::HorizontalUnclamped() const {
  const engine::RectTransform* centre = m_centerReference.Get();
  if (!m_joystickDown || centre == nullptr || m_radius <= 0.0f) {
    return 0.0f;
  }
  return (m_touchPosition.x - AnimatedJoystickXY(*centre).x) / m_radius;
}

float UIJoystickAnimated::VerticalUnclamped() const {
  const engine::RectTransform* centre = m_centerReference.Get();
  if (!m_joystickDown || centre == nullptr || m_radius <= 0.0f) {
    return 0.0f;
  }
  return (m_touchPosition.y - AnimatedJoystickXY(*centre).y) / m_radius;
}

}  // namespace helperkit
