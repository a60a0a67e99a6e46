/*
 * Turns the keys and the HUD joystick into a walking vector, worked out afresh on each call with
 * nothing stored. The checks on component, UI and level come first and give zero; only then are
 * the two sources added and the sum limited.
 */
#include "game/characters/PlayerInput.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/LevelManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HUD.h"
#include "helper_kit/ui/UIJoystick.h"

namespace game {

PF_DEFINE_COMPONENT(PlayerInput) {}

engine::Vector2 PlayerInput::KeyboardVector() {
  using engine::Input;
  using engine::KeyCode;
  const float right = (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) ? 1.0f : 0.0f;
  const float left = (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) ? 1.0f : 0.0f;
  const float up = (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) ? 1.0f : 0.0f;
  const float down = (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) ? 1.0f : 0.0f;
  // Opposite keys cancel to 0. W and D together give (1, 1), which is longer than 1;
  // GetInputVector does the shortening.
  return engine::Vector2(right - left, up - down);
}

engine::Vector2 PlayerInput::GetInputVector() const {
  if (!IsActiveAndEnabled()) {
    return engine::Vector2();
  }
  const GameUIManager* ui = GameUIManager::Instance();
  const HUD* hud = ui != nullptr ? ui->GetHud() : nullptr;
  const LevelManager* level = LevelManager::Instance();
  // A null `ui` leaves `hud` null, so testing `hud` first also guards the popup count call.
  if (hud == nullptr || ui->PopupWindowCount() > 0 || level == nullptr ||
      level->State() != LevelState::Playing ||
      level->GetPlayerInputState() != PlayerInputState::ControlForcePosition || level->IsControllingArrow()) {
    return engine::Vector2();
  }
  engine::Vector2 input = KeyboardVector();
  if (const helperkit::UIJoystick* joystick = hud->m_joystick.Get()) {
    input = input + engine::Vector2(joystick->Horizontal(), joystick->Vertical());
  }
  const float length = std::sqrt(input.x * input.x + input.y * input.y);
  // Only longer vectors are scaled, so a half-pushed joystick keeps its length of 0.5 and a zero
  // vector is never divided by its length. (1, 1) becomes about (0.71, 0.71).
  return length > 1.0f ? input / length : input;
}

}  // namespace game
