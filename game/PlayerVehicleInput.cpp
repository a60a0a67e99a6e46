/*
 * Adds pointer drag, steering keys and a tool's held drag into one steering number, and reports
 * the fall or crash that ends the drive. Awake looks the level up once; the input and both endings
 * go through that reference and do nothing once it is empty.
 */
#include "game/PlayerVehicleInput.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "helper_kit/HelperFunctionsScene.h"

namespace game {

PF_DEFINE_COMPONENT(PlayerVehicleInput) {}

void PlayerVehicleInput::Awake() {
  m_level = LevelManager::Instance();
}

engine::Vector2 PlayerVehicleInput::GetInputVector() {
  const LevelManager* level = m_level.Get();
  if (level == nullptr || level->GetPlayerInputState() != PlayerInputState::ControlForcePosition) {
    return engine::Vector2::Zero();
  }
  // The drag is measured from the previous call, so this should be read once per physics step; a
  // second reader would take part of the movement.
  const engine::Vector2 delta = helperkit::HelperFunctionsScene::GetMouseDelta(
      engine::Vector2(engine::Input::MousePosition()), engine::Input::GetMouseButton(0), m_lastMousePos);
  const bool right =
      engine::Input::GetKey(engine::KeyCode::D) || engine::Input::GetKey(engine::KeyCode::RightArrow);
  const bool left =
      engine::Input::GetKey(engine::KeyCode::A) || engine::Input::GetKey(engine::KeyCode::LeftArrow);
  const float keys = (right ? kKeySteerPixelsPerStep : 0.0f) - (left ? kKeySteerPixelsPerStep : 0.0f);
  // A drag of 3 pixels with D held and no held drag steers by 3 + 4 + 0 = 7.
  return engine::Vector2(delta.x + keys + m_heldDrag, 1.0f);
}

void PlayerVehicleInput::SetHeldDrag(float pixelsPerStep) {
  // A value that is not finite would otherwise spoil the sum in every later step.
  m_heldDrag = std::isfinite(pixelsPerStep) ? pixelsPerStep : 0.0f;
}

void PlayerVehicleInput::Update() {
  if (GetTransform().GetPosition().y < LevelManager::Data().m_killY) {
    if (LevelManager* level = m_level.Get()) {
      level->PushCharacter();
    }
  }
}

void PlayerVehicleInput::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Collider* other = collision.GetCollider();
  if (other == nullptr || !other->GetGameObject().CompareTag("Obstacle")) {
    return;
  }
  if (LevelManager* level = m_level.Get()) {
    level->PushCharacter();
  }
}

}  // namespace game
