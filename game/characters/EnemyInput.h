#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "game/characters/EnemyMovementState.h"
#include "game/characters/ICharacterInput.h"

namespace game {

class CharacterTransform;

/// An enemy's walking input: it stands until the player's character comes within
/// `m_rangeStartMoving`, then follows a path over the navigation mesh to it, finding a new path
/// whenever the character has moved more than `m_regeneratePathEpsilon` from where the last one
/// ended. When no complete path can be found it keeps walking along its last direction. Positions
/// are the object's own (its feet) and the character's ragdoll root. Main thread only.
class EnemyInput : public ICharacterInput {
  PF_COMPONENT(EnemyInput, ICharacterInput)

 public:
  static constexpr float m_pathFindingEpsilon = 1.0f;
  static constexpr float m_regeneratePathEpsilon = 0.1f;
  static constexpr bool m_pathFindingIgnoreY = true;

  /// Distance to the player below which the enemy starts walking, metres.
  float m_rangeStartMoving = 10.0f;
  /// Attack range, metres (the walking does not use it).
  float m_rangeAttack = 5.0f;

  /// (m_input.x, m_input.z), normalised when longer than 0.01.
  engine::Vector2 GetInputVector() const override;
  void Update() override;

  EnemyMovementState GetState() const { return m_state; }
  /// The current direction to walk (not normalised).
  const engine::Vector3& GetInput() const { return m_input; }
  /// The current path to the player, if any.
  const engine::NavMeshPath* GetPath() const { return m_path ? &*m_path : nullptr; }
  int GetPathCornerIndex() const { return m_pathCornerIndex; }

  /// One step of the walking logic towards a player root at `playerPos` (what Update does with
  /// the running level's character).
  void Step(const engine::Vector3& playerPos);

  void Start() override;

 private:
  EnemyMovementState m_state = EnemyMovementState::Idle;
  engine::Vector3 m_input;
  engine::Ref<CharacterTransform> m_charTransform;
  std::optional<engine::NavMeshPath> m_path;
  int m_pathCornerIndex = 0;
  std::optional<engine::Vector3> m_pathEndPlayerPos;
};

}  // namespace game
