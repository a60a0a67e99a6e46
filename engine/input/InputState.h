#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Phase of a touch in the current frame.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen (or the mouse standing in for the first finger).
struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

/// The input of the current frame, filled by an input backend at the start of each frame and
/// read by game code through Input. Pointer positions are screen pixels with the origin at the
/// bottom-left corner, y up. The mouse's left button acts as the first touch.
class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  /// Starts a frame: clears this-frame flags and remembers positions for deltas.
  void BeginFrame();
  /// Completes a frame's feed: derives the mouse touch from the mouse state.
  void EndFeed();

  // Feeding (backends).
  void SetMousePosition(const Vector2& position) { m_mousePosition = position; }
  void SetMouseButton(int button, bool pressed);
  void SetKey(KeyCode key, bool pressed);
  void AddScroll(const Vector2& delta) { m_scroll += delta; }
  /// Real touch points (not the mouse), replacing those of the previous frame.
  void SetTouch(const Touch& touch);
  void EndTouch(int fingerId);

  // Queries (game code reads these through Input).
  Vector2 MousePosition() const { return m_mousePosition; }
  Vector2 MouseDelta() const { return m_mousePosition - m_previousMousePosition; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool AnyKeyDown() const;
  Vector2 ScrollDelta() const { return m_scroll; }
  int TouchCount() const { return static_cast<int>(m_touches.size()); }
  /// Touch `index` (0 <= index < TouchCount()); a default touch when out of range.
  Touch GetTouch(int index) const;

  /// Releases everything held (focus lost: keys and buttons released elsewhere never arrive).
  void ReleaseAll();

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  Vector2 m_mousePosition;
  Vector2 m_previousMousePosition;
  std::array<ButtonState, kMouseButtons> m_mouse{};
  std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> m_keys{};
  Vector2 m_scroll;
  std::vector<Touch> m_fingerTouches;  // from the backend
  std::vector<Touch> m_touches;        // what game code sees: the mouse touch first, then fingers
};

}  // namespace engine
