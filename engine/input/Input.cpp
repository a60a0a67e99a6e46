/*
 * Forwards static input queries to the InputState of the running engine, so game code needs no
 * engine pointer. Nothing is cached here: each call looks the engine up again and reads whatever
 * has been fed so far, which is why an engine must exist first.
 */
#include "engine/input/Input.h"

#include "engine/app/Engine.h"

namespace engine {

Vector3 Input::MousePosition() {
  Vector2 p = Engine::Get().Input().MousePosition();
  return Vector3(p.x, p.y, 0.0f);
}

bool Input::GetMouseButton(int button) {
  return Engine::Get().Input().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  return Engine::Get().Input().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return Engine::Get().Input().GetMouseButtonUp(button);
}
bool Input::GetKey(KeyCode key) {
  return Engine::Get().Input().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return Engine::Get().Input().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return Engine::Get().Input().GetKeyUp(key);
}
bool Input::AnyKeyDown() {
  return Engine::Get().Input().AnyKeyDown();
}
Vector2 Input::MouseScrollDelta() {
  return Engine::Get().Input().ScrollDelta();
}
int Input::TouchCount() {
  return Engine::Get().Input().TouchCount();
}
Touch Input::GetTouch(int index) {
  return Engine::Get().Input().GetTouch(index);
}
// Hands out a reference, not a snapshot, so what it shows changes as later frames are fed.
const InputState& Input::State() {
  return Engine::Get().Input();
}

}  // namespace engine
