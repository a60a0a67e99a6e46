/*
 * Turns pointer presses and releases into swipe events. Update records where and when the stroke
 * began and last was, and CheckSwipe judges those two samples by time, then by distance as a
 * fraction of the view, and invokes the signal itself.
 */
#include "helper_kit/ui/SwipeDetector.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SwipeDetector) {
  type.Field("m_swipeThreshold", &SwipeDetector::m_swipeThreshold);
  type.Field("m_timeThreshold", &SwipeDetector::m_timeThreshold);
  type.Field("m_triggerOnHold", &SwipeDetector::m_triggerOnHold);
}

namespace {
// UtcNowTicks is divided by this to get seconds, so a difference of 5,000,000 ticks is a stroke of
// 0.5 s.
constexpr double kSwipeTicksPerSecond = 10000000.0;
}  // namespace

void SwipeDetector::Update() {
  const engine::Vector3 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    m_fingerDown = engine::Vector2(pointer.x, pointer.y);
    m_fingerDownTime = engine::Time::UtcNowTicks();
  }
  const bool check = m_triggerOnHold ? engine::Input::GetMouseButton(0) : engine::Input::GetMouseButtonUp(0);
  if (!check) {
    return;
  }
  m_fingerUp = engine::Vector2(pointer.x, pointer.y);
  m_fingerUpTime = engine::Time::UtcNowTicks();
  if (CheckSwipe()) {
    // The next stroke is measured from here, so holding on does not report the same distance
    // again.
    m_fingerDown = m_fingerUp;
    m_fingerDownTime = m_fingerUpTime;
  }
}

bool SwipeDetector::CheckSwipe() {
  const double seconds = static_cast<double>(m_fingerUpTime - m_fingerDownTime) / kSwipeTicksPerSecond;
  if (m_timeThreshold != 0.0f && seconds > static_cast<double>(m_timeThreshold)) {
    return false;
  }
  const engine::Vector2 delta = m_fingerUp - m_fingerDown;
  float width = 0.0f;
  float height = 0.0f;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    width = static_cast<float>(camera->PixelWidth());
    height = static_cast<float>(camera->PixelHeight());
  } else {
    // No camera: the whole screen is the view.
    width = static_cast<float>(engine::Engine::Get().Screen().width);
    height = static_cast<float>(engine::Engine::Get().Screen().height);
  }
  // Guards the divisions below; a view without area yields no swipe.
  if (width <= 0.0f || height <= 0.0f) {
    return false;
  }
  const engine::Vector2 d(std::fabs(delta.x) / width, std::fabs(delta.y) / height);
  SwipeEventData data{{}, m_fingerDown, m_fingerUp};
  // Fractions are compared, not pixels: on a 1000 by 2000 view a move of (30, 40) gives 0.03 and
  // 0.02, so it counts as horizontal. An exact tie between the axes is no swipe.
  if (d.x > d.y && d.x > m_swipeThreshold) {
    data.direction = engine::Vector2(delta.x > 0.0f ? 1.0f : -1.0f, 0.0f);
  } else if (d.y > d.x && d.y > m_swipeThreshold) {
    data.direction = engine::Vector2(0.0f, delta.y > 0.0f ? 1.0f : -1.0f);
  } else {
    return false;
  }
  m_onSwipeEvent.Invoke(data);
  return true;
}

}  // namespace helperkit
