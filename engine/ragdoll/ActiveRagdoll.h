#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ragdoll/ActiveRagdollMuscle.h"
#include "engine/scene/Component.h"

namespace engine {

class ConfigurableJoint;
class Rigidbody;

/// The active-ragdoll controller of a jointed character: while alive it keeps the character
/// standing in its idle pose, the pose the character is authored in (as it is when the
/// controller starts, before its first physics step). Two things hold it there, each physics
/// step:
/// - muscles: every muscle's joint (the first ConfigurableJoint on its body's object) gets a
///   slerp drive towards its rest pose, of stiffness `m_muscleSpring` x the muscle's strength x
///   the body's mass x `m_muscleWeight` (and damping from `m_muscleDamper` alike);
/// - pins: every body's centre of mass is pulled towards where the pose puts it, relative to the
///   controller's own transform, with an acceleration of (`m_pinSpring` x offset - `m_pinDamper` x velocity)
///   x the muscle's pin strength x `m_pinWeight`.
/// At start every muscle body also gets `m_solverIterations` and `m_maxAngularVelocity`: a
/// tumbling limb spins faster than the default 7 rad/s, and at six iterations a chain of 16
/// bodies stopped at one end (feet landing) stretches its joints apart; with either left at the
/// default a 2 m drop separates joints by 10 cm and more.
/// Weights are read every physics step and clamped to [0, 1]. `Kill()` switches every drive off
/// and stops the pull for good: the character is a limp ragdoll from then on, and the weights no
/// longer act. The controller's own object should not move while it is alive (the pose hangs on
/// it). Main thread only.
class ActiveRagdoll : public Component {
  PF_COMPONENT(ActiveRagdoll, Component)

 public:
  /// How hard bodies are pulled to the pose: 0 (not pinned) to 1.
  float m_pinWeight = 1.0f;
  /// Strength of the joint drives: 0 (slack) to 1 (full strength).
  float m_muscleWeight = 1.0f;
  /// Drive stiffness at full strength, N m per radian per kilogram of the driven body.
  float m_muscleSpring = 100.0f;
  /// Drive damping at full strength, N m s per radian per kilogram.
  float m_muscleDamper = 5.0f;
  /// Pull at full pin weight: acceleration per metre away from the pose (1/s²) ...
  float m_pinSpring = 400.0f;
  /// ... less this much per m/s of the body's velocity (1/s).
  float m_pinDamper = 40.0f;
  /// Solver iterations of the joints between the bodies (see Rigidbody::SetSolverIterations).
  int m_solverIterations = 16;
  /// Largest angular speed of each body, rad/s.
  float m_maxAngularVelocity = 20.0f;
  /// The bodies it moves; empty: every Rigidbody on the controller's object and below, each at
  /// strength 1.
  std::vector<ActiveRagdollMuscle> m_muscles;

  /// True until Kill.
  bool IsAlive() const { return m_alive; }
  /// Makes the character a limp ragdoll for good: drives off, no pull. Later calls do nothing;
  /// a controller killed before it starts never drives anything.
  void Kill();
  /// Bodies the controller moves (muscles whose body exists when it starts; 0 before).
  size_t GetMuscleCount() const { return m_state.size(); }

  void Start() override;
  void FixedUpdate() override;

 private:
  struct MuscleState {
    Ref<Rigidbody> body;
    Ref<ConfigurableJoint> joint;
    Vector3 posePosition;  // the body's centre of mass in the controller's space, as authored
    float muscleStrength = 1.0f;
    float pinStrength = 1.0f;
    float appliedSpring = -1.0f;
    float appliedDamper = -1.0f;
  };

  void ApplyDrives(float weight);

  std::vector<MuscleState> m_state;
  bool m_alive = true;
};

}  // namespace engine
