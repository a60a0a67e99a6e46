/*
 * Drives a joystick from the primary mouse button by moving three transforms in screen space:
 * base, centre mark and stick. Awake() records the home position and the graphics, Start() works
 * out the travel radius, and Update() then places everything each frame. The axis getters hold no
 * value of their own: they measure the stick or the last pointer position against the centre mark,
 * so they are as fresh as the last Update().
 */
#include "helper_kit/ui/UIJoystick.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIJoystick) {
  type.Field("m_radiusScale", &UIJoystick::m_radiusScale);
  type.Field("m_smoothTime", &UIJoystick::m_smoothTime);
  type.Field("m_minDistanceToReset", &UIJoystick::m_minDistanceToReset);
  type.Field("m_resetLerpSpeed", &UIJoystick::m_resetLerpSpeed);
  type.Field("StickRect", &UIJoystick::StickRect);
  type.Field("CenterReference", &UIJoystick::CenterReference);
}

namespace {
engine::Vector2 JoystickXY(const engine::Transform& t) {
  const engine::Vector3 p = t.GetPosition();
  return {p.x, p.y};
}
// Changes x and y only; z is read back so that the transform keeps its depth.
void JoystickPlace(engine::Transform* t, engine::Vector2 p) {
  if (t != nullptr) {
    t->SetPosition(engine::Vector3(p.x, p.y, t->GetPosition().z));
  }
}
}  // namespace

void UIJoystick::Awake() {
  m_transform = GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = m_transform.Get()) {
    // A copy just made under its parent is placed by its anchors before its home is taken.
    rect->ApplyLayout();
  }
  std::vector<engine::Graphic*> graphics;
  GetGameObject().GetComponentsInChildren(graphics, true);
  for (engine::Graphic* g : graphics) {
    m_graphics.emplace_back(g);
  }
  m_defaultPosition = JoystickXY(GetTransform());
}

// The rect height is in canvas units, so the scale factor turns it into pixels: height 200, radius
// scale 0.5 and canvas scale 1.5 give a radius of 150.
void UIJoystick::Start() {
  UIManager* manager = UIManager::InstanceBase();
  m_canvas = manager != nullptr ? manager->GetCanvas() : GetComponentInParent<engine::Canvas>();
  const float scale = m_canvas ? m_canvas->GetScaleFactor() : 1.0f;
  const float height = m_transform ? m_transform->GetRect().height : 0.0f;
  m_radius = height * m_radiusScale * scale;
  m_created = true;
}

void UIJoystick::Update() {
  engine::RectTransform* stick = StickRect.Get();
  engine::RectTransform* centre = CenterReference.Get();
  if (stick == nullptr || centre == nullptr) {
    return;
  }
  // This returns before input is read, which is why the held flag keeps its value during a pause.
  if (engine::Time::TimeScale() == 0.0f) {
    JoystickPlace(&GetTransform(), m_defaultPosition);
    JoystickPlace(stick, JoystickXY(*centre));
    return;
  }
  m_joystickDown = engine::Input::GetMouseButton(0);
  const engine::Vector3 pointer = engine::Input::MousePosition();
  m_touchPosition = engine::Vector2(pointer.x, pointer.y);
  if (engine::Input::GetMouseButtonDown(0)) {
    // A floating joystick: it comes up wherever the finger lands.
    JoystickPlace(&GetTransform(), m_touchPosition);
    // Placed after the base, because moving a parent carries its children along and would shift
    // marks that were set earlier.
    JoystickPlace(centre, m_touchPosition);
    JoystickPlace(stick, m_touchPosition);
  }
  const engine::Vector2 c = JoystickXY(*centre);
  if (m_joystickDown) {
    const engine::Vector2 offset = m_touchPosition - c;
    // Outside the radius the stick stays on the rim in the pointer's direction: an offset of (300,
    // 400) with radius 100 becomes (60, 80).
    JoystickPlace(stick,
                  offset.Magnitude() <= m_radius ? m_touchPosition : c + offset.Normalized() * m_radius);
    return;
  }
  const engine::Vector2 back =
      engine::Vector2::SmoothDamp(JoystickXY(*stick), c, m_smoothCurrentVelocity, m_smoothTime,
                                  engine::Mathf::Infinity, engine::Time::DeltaTime());
  JoystickPlace(stick, back);
  if ((back - c).Magnitude() < m_minDistanceToReset) {
    const engine::Vector2 base = JoystickXY(GetTransform());
    // The base covers a fraction of the remaining way each frame: speed 5 and a frame of 0.02 s
    // move it by a tenth. The clamp keeps a long frame from overshooting home.
    const float f = m_resetLerpSpeed == 0.0f
                        ? 1.0f
                        : std::clamp(m_resetLerpSpeed * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    JoystickPlace(&GetTransform(), base + (m_defaultPosition - base) * f);
  }
}

// Gives zero for a radius of zero or less, which also covers calls before Start() and avoids a
// division by zero.
engine::Vector2 UIJoystick::StickOffset() const {
  const engine::RectTransform* stick = StickRect.Get();
  const engine::RectTransform* centre = CenterReference.Get();
  if (stick == nullptr || centre == nullptr || m_radius <= 0.0f) {
    return {};
  }
  return (JoystickXY(*stick) - JoystickXY(*centre)) / m_radius;
}

float UIJoystick::Horizontal() const {
  return m_created && m_joystickDown ? std::clamp(StickOffset().x, -1.0f, 1.0f) : 0.0f;
}

float UIJoystick::Vertical() const {
  return m_created && m_joystickDown ? std::clamp(StickOffset().y, -1.0f, 1.0f) : 0.0f;
}

// Uses the raw pointer, so a finger 250 pixels right of the centre with radius 100 gives 2.5 where
// Horizontal() gives 1.
float UIJoystick::HorizontalUnclamped() const {
  const engine::RectTransform* centre = CenterReference.Get();
  if (!m_created || !m_joystickDown || centre == nullptr || m_radius <= 0.0f) {
    return 0.0f;
  }
  return (m_touchPosition.x - JoystickXY(*centre).x) / m_radius;
}

float UIJoystick::VerticalUnclamped() const {
  const engine::RectTransform* centre = CenterReference.Get();
  if (!m_created || !m_joystickDown || centre == nullptr || m_radius <= 0.0f) {
    return 0.0f;
  }
  return (m_touchPosition.y - JoystickXY(*centre).y) / m_radius;
}

bool UIJoystick::GetVisible() const {
  return !m_graphics.empty() && m_graphics[0] && m_graphics[0]->IsEnabled();
}

void UIJoystick::SetVisible(bool visible) {
  for (const engine::Ref<engine::Graphic>& g : m_graphics) {
    if (engine::Graphic* graphic = g.Get()) {
      graphic->SetEnabled(visible);
    }
  }
}

}  // namespace helperkit
