#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace helperkit {

/// The switch of an animated character whose rigid bodies are kinematic while it is animated:
/// StartRagdoll hands every body to the simulation at the next physics step (on the ragdoll
/// layer, with a push), ResetRagdoll puts them back where they started over three physics
/// steps (kinematic, on the no-collision layer) and gives control back to the animation.
///
/// States: animated -> pending (StartRagdoll) -> ragdoll (next physics step) -> resetting (three
/// physics steps) -> animated. A pending start waits while a reset runs. Main thread only.
class RagdollComponent : public engine::Component {
  PF_COMPONENT(RagdollComponent, engine::Component)

 public:
  /// Layer given to the bodies when the ragdoll starts.
  std::string m_layerRagdoll = "Ragdoll";
  /// Layer given to the bodies while they are reset.
  std::string m_layerNoCollision = "NoCollision";
  /// Added to the impulse passed to StartRagdoll (N s).
  engine::Vector3 m_extraForce;
  /// Added to the torque impulse passed to StartRagdoll (N m s).
  engine::Vector3 m_extraTorque;
  /// Deactivated when the ragdoll starts.
  std::vector<engine::Ref<engine::GameObject>> m_disableObjectsOnRagdoll;
  /// Detached when the ragdoll starts: moved under `m_detachNewParent` (none: the scene root),
  /// their collider enabled and the body made non-kinematic.
  std::vector<engine::Ref<engine::Rigidbody>> m_detachOnRagdoll;
  engine::Ref<engine::Transform> m_detachNewParent;
  /// The animation driving the character while it is not a ragdoll: a component whose enabled
  /// switch is turned off while the bodies are simulated. Content names its type (`{"ref":
  /// "...", "component": "TypeName"}`); when none is set, the first Animator on the object or
  /// below (active ones) is taken when the component starts; none at all: nothing to switch.
  engine::Ref<engine::Component> m_animator;

  /// False without bodies; else whether the first body's object is on `m_layerRagdoll`.
  bool IsRagdollActive() const;
  /// False (and nothing changes) when the ragdoll is already active. Otherwise remembers
  /// `force` + `m_extraForce` and `torque` + `m_extraTorque` for the next physics step, marks
  /// the start pending, detaches `m_detachOnRagdoll`, deactivates `m_disableObjectsOnRagdoll`
  /// and returns true.
  bool StartRagdoll(const engine::Vector3& force, const engine::Vector3& torque);
  /// Starts the reset routine unless one is running.
  void ResetRagdoll();

  /// Every rigid body on the component's object and below, found when it started.
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return m_rigidbodies; }
  bool IsResetting() const { return m_isResetting; }
  bool IsRagdollPending() const { return m_isRagdollPending; }

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  engine::Routine ResetRoutine();
  void SetAnimatorEnabled(bool enabled);

  std::vector<engine::Vector3> m_rigidbodyStartPositions;
  std::vector<engine::Quaternion> m_rigidbodyStartRotations;
  bool m_isResetting = false;
  engine::Vector3 m_pendingRagdollForce;
  engine::Vector3 m_pendingRagdollTorque;
  bool m_isRagdollPending = false;
  std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
};

}  // namespace helperkit
