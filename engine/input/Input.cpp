/*
 * Answers static input queries by forwarding each one to a single bound InputState, so callers
 * need no reference to it. Nothing is cached here: an answer reflects what that state holds at the
 * moment of the call. Bind has to come before the queries.
 */
#include "engine/input/Input.h"

#include "engine/core/BoundState.h"

namespace engine {

namespace {
BoundState<InputState> g_inputState;
}  // namespace

void Input::Bind(InputState* state) {
  g_inputState.Bind(state);
}

Vector3 Input::MousePosition() {
  Vector2 p = g_inputState.Get().MousePosition();
  return Vector3(p.x, p.y, 0.0f);
}

bool Input::GetMouseButton(int button) {
  return g_inputState.Get().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  return g_inputState.Get().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return g_inputState.Get().GetMouseButtonUp(button);
}
bool Input::GetKey(KeyCode key) {
  return g_inputState.Get().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return g_inputState.Get().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return g_inputState.Get().GetKeyUp(key);
}
bool Input::AnyKeyDown() {
  return g_inputState.Get().AnyKeyDown();
}
Vector2 Input::MouseScrollDelta() {
  return g_inputState.Get().ScrollDelta();
}
int Input::TouchCount() {
  return g_inputState.Get().TouchCount();
}
Touch Input::GetTouch(int index) {
  return g_inputState.Get().GetTouch(index);
}
// Hands out a reference, so its contents change as the state is fed; don't keep it past the
// binding.
const InputState& Input::State() {
  return g_inputState.Get();
}

}  // namespace engine
