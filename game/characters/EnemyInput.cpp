/*
 * Steers an enemy towards the player's ragdoll root along a navigation path. Update finds the root
 * and hands its position to Step, which moves from idle to chasing, renews the path when needed
 * and stores the direction to the next point in m_input. GetInputVector flattens that direction
 * for the movement code. Chasing never falls back to idle.
 */
#include "game/characters/EnemyInput.h"

#include "engine/content/TypeBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/characters/CharacterTransform.h"
#include "game/characters/PathFinding.h"
#include "helper_kit/HelperFunctionsGeometry.h"

namespace game {

PF_DEFINE_COMPONENT(EnemyInput) {
  type.Field("m_rangeStartMoving", &EnemyInput::m_rangeStartMoving);
  type.Field("m_rangeAttack", &EnemyInput::m_rangeAttack);
}

void EnemyInput::Start() {
  m_charTransform = GetComponent<CharacterTransform>();
}

engine::Vector2 EnemyInput::GetInputVector() const {
  engine::Vector2 input(m_input.x, m_input.z);
  helperkit::HelperFunctionsGeometry::NormalizeSafe(input, 0.01f);
  return input;
}

void EnemyInput::Update() {
  ICharacterInput::Update();
  const LevelManager* level = LevelManager::Instance();
  const Player* player = level != nullptr ? level->GetPlayer() : nullptr;
  const engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  // Without a level, player or root the last direction stays in force.
  if (root == nullptr) {
    return;
  }
  Step(root->GetPosition());
}

void EnemyInput::Step(const engine::Vector3& playerPos) {
  const engine::Vector3 position = GetTransform().GetPosition();
  if (m_state == EnemyMovementState::Idle) {
    // Compares squares to avoid a root: with a range of 10, a player 9 m away gives 81 < 100 and
    // starts the chase. The path is first searched in the following step.
    if ((playerPos - position).SqrMagnitude() < m_rangeStartMoving * m_rangeStartMoving) {
      m_state = EnemyMovementState::MovingToPlayer;
    }
    return;
  }
  // The distance is measured from the player position of the last search, not of the last step, so
  // slow movement adds up: at 0.04 m per step the third step reaches 0.12 and triggers a new
  // search.
  if (!m_path || !m_pathEndPlayerPos ||
      (playerPos - *m_pathEndPlayerPos).Magnitude() > m_regeneratePathEpsilon) {
    int cornerIndex = 0;
    engine::Vector3 end;
    std::optional<engine::NavMeshPath> path = PathFinding::FindPath(
        position, playerPos, engine::NavMesh::AllAreas, cornerIndex, end, m_pathFindingIgnoreY);
    m_pathEndPlayerPos = playerPos;
    if (!path) {
      // No complete path: the enemy keeps walking the way it was going.
      m_path.reset();
      return;
    }
    m_path = std::move(path);
    m_pathCornerIndex = cornerIndex;
    m_input = end - position;
  }
  engine::Vector3 next;
  // The corner index is kept between steps together with its path, so both must be replaced
  // together.
  if (PathFinding::GetNextPositionOnPath(position, m_pathFindingEpsilon, m_pathFindingIgnoreY, &*m_path,
                                         m_pathCornerIndex, next)) {
    m_input = next - position;
  } else {
    // With no further point on the path the enemy stands still, until the player moves far enough
    // for a new search.
    m_input = engine::Vector3();
  }
}

}  // namespace game
