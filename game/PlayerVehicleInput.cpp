/*
 * Turns the pointer drag into steering while the level is before its push, and ends the drive by
 * having the level push the character out. Falling too low is checked every frame, hitting an
 * obstacle when the collision begins.
 */
#include "game/PlayerVehicleInput.h"

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "helper_kit/HelperFunctions.h"

namespace game {

PF_DEFINE_COMPONENT(PlayerVehicleInput) {}

engine::Vector2 PlayerVehicleInput::GetInputVector() {
  const LevelManager* level = LevelManager::Instance();
  if (level == nullptr || level->GetPlayerInputState() != PlayerInputState::ControlForcePosition) {
    return engine::Vector2::Zero();
  }
  // The helper works from m_lastMousePos, kept between calls, so each call uses up the drag so
  // far; a second reader in the same frame would take movement from the first.
  const engine::Vector2 delta = helperkit::HelperFunctions::GetMouseDelta(
      engine::Vector2(engine::Input::MousePosition()), engine::Input::GetMouseButton(0), m_lastMousePos);
  return engine::Vector2(delta.x, 1.0f);
}

void PlayerVehicleInput::Update() {
  if (GetTransform().GetPosition().y < LevelManager::Data().m_killY) {
    if (LevelManager* level = LevelManager::Instance()) {
      level->PushCharacter();
    }
  }
}

void PlayerVehicleInput::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Collider* other = collision.GetCollider();
  if (other == nullptr || !other->GetGameObject().CompareTag("Obstacle")) {
    return;
  }
  if (LevelManager* level = LevelManager::Instance()) {
    level->PushCharacter();
  }
}

}  // namespace game
