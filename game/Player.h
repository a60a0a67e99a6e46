#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ActiveRagdoll;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace helperkit {
class RagdollComponent;
}

namespace game {

class BodyPart;

/// The root of the player character: one view of the ragdoll for the rest of the game. It knows
/// the root bone (the camera's target), the renderer whose material instances the body parts
/// tint, the controller that keeps the character standing (an ActiveRagdoll, or a
/// RagdollComponent for characters without one), the bodies a level's holding joint and a
/// vehicle's seat connect to, and every rigid body of the ragdoll. Main thread only.
class Player : public engine::Component {
  PF_COMPONENT(Player, engine::Component)

 public:
  /// Root bone of the ragdoll: the camera's target and the height tested against the kill height.
  engine::Ref<engine::Transform> m_ragdollRoot;
  /// The character's mesh; its material instances are tinted by the body parts.
  engine::Ref<engine::SkinnedMeshRenderer> m_renderer;
  /// The active-ragdoll controller on the character or below it (found at creation); none for
  /// characters without one.
  engine::Ref<engine::ActiveRagdoll> m_activeRagdoll;
  /// The ragdoll switch of characters without an active-ragdoll controller.
  engine::Ref<helperkit::RagdollComponent> m_ragdollComponent;
  /// Body a level's holding joint connects to (levels without a vehicle).
  engine::Ref<engine::Rigidbody> m_connectAnchor;
  /// Body a vehicle's seat joint connects to (vehicle levels).
  engine::Ref<engine::Rigidbody> m_connectVehicleAnchor;
  /// An optional second controller, killed together with the first.
  engine::Ref<engine::ActiveRagdoll> m_additionalActiveRagdoll;

  /// Every rigid body of the ragdoll (found at creation): those of the active-ragdoll
  /// controller's object and below, else of the ragdoll component's object and below.
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return m_rigidbodies; }
  /// The BodyPart on each body of Rigidbodies(), same order and length (an entry is empty for a
  /// body without one).
  const std::vector<engine::Ref<BodyPart>>& BodyParts() const { return m_bodyParts; }
  /// `m_connectVehicleAnchor` while the running level is driven by a vehicle, else
  /// `m_connectAnchor`; null when that one is not set (or gone).
  engine::Rigidbody* Anchor() const;
  /// Mean speed (m/s) of the bodies of Rigidbodies() that still exist; not a number when none do.
  float GetRagdollVelocityAverage() const;
  /// GetRagdollVelocityAverage() > RagdollIsMovingEpsilon(); false when it is not a number.
  bool IsRagdollMoving() const;
  /// True when no body part that still exists is grounded (its GroundChecker); false as soon as
  /// one is.
  bool IsInAir() const;

  /// Whether the running level is driven by a vehicle. Until the level session sets its query
  /// (SetDriveVehicleLevelQuery) there is no such level: false.
  static bool IsDriveVehicleLevel();
  /// The level session tells the character how to ask; an empty function means "never".
  static void SetDriveVehicleLevelQuery(std::function<bool()> query);
  /// The average speed above which the ragdoll counts as moving (the tuning record's
  /// `m_ragdollIsMovingEpsilon`); 1 until the application sets it from the loaded record.
  static float RagdollIsMovingEpsilon();
  static void SetRagdollIsMovingEpsilon(float epsilon);

  void Awake() override;

 private:
  std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
  std::vector<engine::Ref<BodyPart>> m_bodyParts;
};

}  // namespace game
