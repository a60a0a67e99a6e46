/*
 * Collects the character's ragdoll bodies once at creation and answers questions about them
 * afterwards: how fast they move on average, and whether the character is in the air. Awake fills
 * two parallel lists that the queries read through references, skipping bodies and parts that have
 * since gone. The vehicle query and the movement threshold are static values shared by every
 * character, so setting them affects all at once.
 */
#include "game/Player.h"

#include <cmath>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/BodyPart.h"
#include "game/GameManagerData.h"
#include "game/GroundChecker.h"
#include "helper_kit/RagdollComponent.h"

namespace game {

PF_DEFINE_COMPONENT(Player) {
  type.Field("m_ragdollRoot", &Player::m_ragdollRoot);
  type.Field("m_renderer", &Player::m_renderer);
  type.Field("m_ragdollComponent", &Player::m_ragdollComponent);
  type.Field("m_connectAnchor", &Player::m_connectAnchor);
  type.Field("m_connectVehicleAnchor", &Player::m_connectVehicleAnchor);
  type.Field("m_additionalActiveRagdoll", &Player::m_additionalActiveRagdoll);
}

namespace {

std::function<bool()>& PlayerDriveVehicleQuery() {
  static std::function<bool()> query;
  return query;
}

// Starts from the default of a freshly built tuning record, so the threshold is usable before the
// loaded record is applied.
float& PlayerMovingEpsilon() {
  static float epsilon = GameManagerData().m_ragdollIsMovingEpsilon;
  return epsilon;
}

}  // namespace

bool Player::IsDriveVehicleLevel() {
  const std::function<bool()>& query = PlayerDriveVehicleQuery();
  return query && query();
}

void Player::SetDriveVehicleLevelQuery(std::function<bool()> query) {
  PlayerDriveVehicleQuery() = std::move(query);
}

float Player::RagdollIsMovingEpsilon() {
  return PlayerMovingEpsilon();
}

void Player::SetRagdollIsMovingEpsilon(float epsilon) {
  PlayerMovingEpsilon() = epsilon;
}

void Player::Awake() {
  m_activeRagdoll = GetComponentInChildren<engine::ActiveRagdoll>();
  std::vector<engine::Rigidbody*> bodies;
  // The active-ragdoll controller takes precedence over the ragdoll component. With neither, both
  // lists stay empty, so the character counts as in the air and not moving.
  if (engine::ActiveRagdoll* controller = m_activeRagdoll.Get()) {
    controller->GetGameObject().GetComponentsInChildren(bodies);
  } else if (helperkit::RagdollComponent* ragdoll = m_ragdollComponent.Get()) {
    ragdoll->GetGameObject().GetComponentsInChildren(bodies);
  }
  m_rigidbodies.assign(bodies.begin(), bodies.end());
  m_bodyParts.clear();
  for (engine::Rigidbody* body : bodies) {
    // Added even when the body has no BodyPart, which keeps index i of both lists on the same
    // body.
    m_bodyParts.emplace_back(body->GetComponent<BodyPart>());
  }
}

engine::Rigidbody* Player::Anchor() const {
  // There is no fallback: a vehicle level without its vehicle anchor gets null, even if the other
  // anchor is set.
  return IsDriveVehicleLevel() ? m_connectVehicleAnchor.Get() : m_connectAnchor.Get();
}

float Player::GetRagdollVelocityAverage() const {
  float sum = 0.0f;
  int count = 0;
  for (const engine::Ref<engine::Rigidbody>& ref : m_rigidbodies) {
    if (engine::Rigidbody* body = ref.Get()) {
      sum += body->GetVelocity().Magnitude();
      ++count;
    }
  }
  // Divides by the bodies still alive, not the list's length: speeds 2 and 4 with a third body
  // gone give 6 / 2 = 3.
  return count > 0 ? sum / static_cast<float>(count) : std::numeric_limits<float>::quiet_NaN();
}

bool Player::IsInAir() const {
  for (const engine::Ref<BodyPart>& ref : m_bodyParts) {
    const BodyPart* part = ref.Get();
    const GroundChecker* checker = part != nullptr ? part->GetGroundChecker() : nullptr;
    if (checker != nullptr && checker->IsGrounded()) {
      return false;
    }
  }
  return true;
}

bool Player::IsRagdollMoving() const {
  // A NaN average (no bodies left) compares false: not moving.
  return GetRagdollVelocityAverage() > RagdollIsMovingEpsilon();
}

}  // namespace game
