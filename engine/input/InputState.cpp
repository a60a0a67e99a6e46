/*
 * Turns raw button, key and touch reports into per-frame state with press and release edges. A
 * frame runs BeginFrame, then the setters, then EndFeed. Button and key queries see a setter's
 * change at once, but touch queries read m_touches, which only EndFeed rebuilds. Finger touches
 * persist between frames in m_fingerTouches until they end.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
  // Has to happen before the backend moves the pointer, since this frame's mouse deltas are
  // measured from here.
  m_previousMousePosition = m_mousePosition;
  for (ButtonState& b : m_mouse) {
    b.down = false;
    b.up = false;
  }
  for (ButtonState& k : m_keys) {
    k.down = false;
    k.up = false;
  }
  m_scroll = Vector2();
  // Ended touches disappear; the others carry over as stationary until moved.
  std::erase_if(m_fingerTouches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  // Runs after the erase: resetting phases first would turn ended touches into stationary ones
  // that never leave.
  for (Touch& t : m_fingerTouches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
  }
}

void InputState::EndFeed() {
  m_touches.clear();
  const ButtonState& left = m_mouse[0];
  // Testing up as well as held keeps the touch for the release frame, where it is reported as
  // Ended. A frame later the flags are clear and no mouse touch is made.
  if (left.held || left.down || left.up) {
    Touch t;
    t.fingerId = 0;
    t.position = m_mousePosition;
    t.deltaPosition = m_mousePosition - m_previousMousePosition;
    if (left.down) {
      t.phase = TouchPhase::Began;
      t.deltaPosition = Vector2();
    } else if (left.up && !left.held) {
      t.phase = TouchPhase::Ended;
    } else if (t.deltaPosition.SqrMagnitude() > 0.0f) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    m_touches.push_back(t);
  }
  for (const Touch& t : m_fingerTouches) {
    m_touches.push_back(t);
  }
}

void InputState::SetMouseButton(int button, bool pressed) {
  if (button < 0 || button >= kMouseButtons) {
    return;
  }
  ButtonState& b = m_mouse[static_cast<size_t>(button)];
  // An edge is raised only when held changes, so repeated press reports do not raise down again.
  // Edges add up within a frame: a press and release between two BeginFrame calls leaves down and
  // up both true and held false.
  if (pressed && !b.held) {
    b.down = true;
  } else if (!pressed && b.held) {
    b.up = true;
  }
  b.held = pressed;
}

void InputState::SetKey(KeyCode key, bool pressed) {
  // A negative key becomes a huge index here and fails the range check below.
  auto index = static_cast<size_t>(key);
  if (key == KeyCode::None || index >= m_keys.size()) {
    return;
  }
  ButtonState& k = m_keys[index];
  if (pressed && !k.held) {
    k.down = true;
  } else if (!pressed && k.held) {
    k.up = true;
  }
  k.held = pressed;
}

void InputState::SetTouch(const Touch& touch) {
  for (Touch& t : m_fingerTouches) {
    if (t.fingerId == touch.fingerId) {
      // Several reports in one frame add up: x going 10, 14, 15 gives a delta of 5. A touch that
      // began this frame stays Began even if it moves.
      t.deltaPosition = t.deltaPosition + (touch.position - t.position);
      t.position = touch.position;
      if (t.phase != TouchPhase::Began) {
        t.phase = TouchPhase::Moved;
      }
      return;
    }
  }
  Touch added = touch;
  added.phase = TouchPhase::Began;
  added.deltaPosition = Vector2();
  m_fingerTouches.push_back(added);
}

// Only marks the touch, so that EndFeed can still show it as Ended; the next BeginFrame removes
// it. Unknown ids are ignored.
void InputState::EndTouch(int fingerId) {
  for (Touch& t : m_fingerTouches) {
    if (t.fingerId == fingerId) {
      t.phase = TouchPhase::Ended;
    }
  }
}

bool InputState::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && m_mouse[static_cast<size_t>(button)].held;
}

bool InputState::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && m_mouse[static_cast<size_t>(button)].down;
}

bool InputState::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && m_mouse[static_cast<size_t>(button)].up;
}

bool InputState::GetKey(KeyCode key) const {
  auto index = static_cast<size_t>(key);
  return index < m_keys.size() && m_keys[index].held;
}

bool InputState::GetKeyDown(KeyCode key) const {
  auto index = static_cast<size_t>(key);
  return index < m_keys.size() && m_keys[index].down;
}

bool InputState::GetKeyUp(KeyCode key) const {
  auto index = static_cast<size_t>(key);
  return index < m_keys.size() && m_keys[index].up;
}

bool InputState::AnyKeyDown() const {
  return std::any_of(m_keys.begin(), m_keys.end(), [](const ButtonState& k) { return k.down; }) ||
         std::any_of(m_mouse.begin(), m_mouse.end(), [](const ButtonState& b) { return b.down; });
}

Touch InputState::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    return Touch{};
  }
  return m_touches[static_cast<size_t>(index)];
}

// Goes through the setters so that only inputs actually held raise an up edge. Canceled fingers
// reach the touch queries at the next EndFeed.
void InputState::ReleaseAll() {
  for (int b = 0; b < kMouseButtons; ++b) {
    SetMouseButton(b, false);
  }
  for (size_t k = 1; k < m_keys.size(); ++k) {
    SetKey(static_cast<KeyCode>(k), false);
  }
  for (Touch& t : m_fingerTouches) {
    t.phase = TouchPhase::Canceled;
  }
}

}  // namespace engine
