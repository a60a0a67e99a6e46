/*
 * Two routes lead to Switch: the subscription made in Awake, and the state check in Start, which
 * catches an attempt that has already left WaitingToStart. Both can fire for the same object, so
 * m_switched lets only the first one through.
 */
#include "game/GameplayStartSwitch.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "game/LevelManager.h"

namespace game {

PF_DEFINE_COMPONENT(GameplayStartSwitch) {
  type.Field("m_enable", &GameplayStartSwitch::m_enable);
  type.Field("m_release", &GameplayStartSwitch::m_release);
}

void GameplayStartSwitch::Awake() {
  LevelManager::OnGameplayStart().Add(this, [this](int) { Switch(); });
}

void GameplayStartSwitch::Start() {
  // A switch made after the start (a prop spawned into a running attempt) does not wait.
  const LevelManager* level = LevelManager::Instance();
  if (level != nullptr && level->State() != LevelState::WaitingToStart) {
    Switch();
  }
}

void GameplayStartSwitch::Switch() {
  if (m_switched) {
    return;
  }
  // Set before the loops, so a call that comes back into Switch while components are being enabled
  // returns at the check above.
  m_switched = true;
  for (const engine::Ref<engine::Component>& ref : m_enable) {
    if (engine::Component* component = ref.Get()) {
      component->SetEnabled(true);
    }
  }
  for (const engine::Ref<engine::Rigidbody>& ref : m_release) {
    if (engine::Rigidbody* body = ref.Get()) {
      body->SetIsKinematic(false);
    }
  }
}

}  // namespace game
