#pragma once

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The current frame's input of the running engine. Positions are screen pixels, origin at the
/// bottom-left, y up. Main thread only; an engine must exist.
class Input {
 public:
  /// The engine binds its input state here while it runs (null: unbinds); it must outlive the
  /// binding.
  static void Bind(InputState* state);

  /// Pointer position as (x, y, 0).
  static Vector3 MousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKeyDown();
  static Vector2 MouseScrollDelta();
  /// Touches this frame; the left mouse button counts as the first touch.
  static int TouchCount();
  static Touch GetTouch(int index);
  /// This frame's whole input state.
  static const InputState& State();
};

}  // namespace engine
