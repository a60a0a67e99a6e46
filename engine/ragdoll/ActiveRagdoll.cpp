/*
 * Holds a jointed character in the pose it had at Start, by joint drives and by pulling each body
 * towards its place. Start builds m_state from the authored muscles, and FixedUpdate then renews
 * the drives and adds the pulls from it each physics step. ApplyDrives is the one place that sets
 * drive strength, shared by Start, FixedUpdate and Kill. Once m_alive is false, FixedUpdate does
 * nothing.
 */
#include "engine/ragdoll/ActiveRagdoll.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

PF_DEFINE_COMPONENT(ActiveRagdoll) {
  type.Field("m_pinWeight", &ActiveRagdoll::m_pinWeight);
  type.Field("m_muscleWeight", &ActiveRagdoll::m_muscleWeight);
  type.Field("m_muscleSpring", &ActiveRagdoll::m_muscleSpring);
  type.Field("m_muscleDamper", &ActiveRagdoll::m_muscleDamper);
  type.Field("m_pinSpring", &ActiveRagdoll::m_pinSpring);
  type.Field("m_pinDamper", &ActiveRagdoll::m_pinDamper);
  type.Field("m_solverIterations", &ActiveRagdoll::m_solverIterations);
  type.Field("m_maxAngularVelocity", &ActiveRagdoll::m_maxAngularVelocity);
  type.Field("m_muscles", &ActiveRagdoll::m_muscles);
}

namespace {

/// A weight in [0, 1]; anything that is not a number counts as 0.
float ActiveRagdollWeight(float weight) {
  // Written as a negated test because every comparison with NaN is false: `weight <= 0` would let
  // NaN through to the joints.
  if (!(weight > 0.0f)) {
    return 0.0f;
  }
  return weight < 1.0f ? weight : 1.0f;
}

}  // namespace

void ActiveRagdoll::Start() {
  // Works on a copy, so filling in the default muscles leaves the authored m_muscles list empty.
  std::vector<ActiveRagdollMuscle> muscles = m_muscles;
  if (muscles.empty()) {
    std::vector<Rigidbody*> bodies;
    GetGameObject().GetComponentsInChildren(bodies);
    for (Rigidbody* body : bodies) {
      ActiveRagdollMuscle muscle;
      muscle.m_body = body;
      muscles.push_back(muscle);
    }
  }
  const Transform& self = GetTransform();
  m_state.clear();
  for (const ActiveRagdollMuscle& muscle : muscles) {
    Rigidbody* body = muscle.m_body.Get();
    if (body == nullptr) {
      continue;
    }
    body->SetSolverIterations(m_solverIterations);
    body->SetMaxAngularVelocity(m_maxAngularVelocity);
    MuscleState state;
    state.body = body;
    // Stored in the controller's space, so FixedUpdate can turn it back into a world target from
    // the controller's current transform.
    state.posePosition = self.InverseTransformPoint(body->GetWorldCenterOfMass());
    state.muscleStrength = muscle.m_muscleStrength;
    state.pinStrength = muscle.m_pinStrength;
    if (auto* joint = body->GetComponent<ConfigurableJoint>()) {
      // The idle pose is the rest pose of every joint: the pose the character is built in.
      joint->SetRotationDriveMode(RotationDriveMode::Slerp);
      joint->SetTargetRotation(Quaternion::Identity());
      state.joint = joint;
    }
    m_state.push_back(state);
  }
  // A controller killed before it started leaves every drive off.
  ApplyDrives(m_alive ? ActiveRagdollWeight(m_muscleWeight) : 0.0f);
}

void ActiveRagdoll::Kill() {
  if (!m_alive) {
    return;
  }
  m_alive = false;
  // Before Start, m_state is empty and this does nothing; Start then sees m_alive and applies
  // weight 0 itself.
  ApplyDrives(0.0f);
}

void ActiveRagdoll::FixedUpdate() {
  if (!m_alive) {
    return;
  }
  // Comes before the pin check, so the muscles still follow their weight when pinning is off.
  ApplyDrives(ActiveRagdollWeight(m_muscleWeight));
  const float pin = ActiveRagdollWeight(m_pinWeight);
  if (pin <= 0.0f) {
    return;
  }
  const Transform& self = GetTransform();
  for (const MuscleState& state : m_state) {
    Rigidbody* body = state.body.Get();
    if (body == nullptr || state.pinStrength <= 0.0f || body->GetIsKinematic()) {
      continue;
    }
    Vector3 target = self.TransformPoint(state.posePosition);
    Vector3 offset = target - body->GetWorldCenterOfMass();
    // With the defaults, a body 0.1 m away and closing at 1 m/s gets 0.1 x 400 - 1 x 40 = 0. The
    // damper of 40 is twice the root of 400, critical damping, so a free body settles without
    // swinging past.
    Vector3 pull = (offset * m_pinSpring - body->GetVelocity() * m_pinDamper) * (pin * state.pinStrength);
    body->AddForce(pull, ForceMode::Acceleration);
  }
}

void ActiveRagdoll::ApplyDrives(float weight) {
  for (MuscleState& state : m_state) {
    ConfigurableJoint* joint = state.joint.Get();
    Rigidbody* body = state.body.Get();
    if (joint == nullptr || body == nullptr) {
      continue;
    }
    // Scaling by mass lets heavy and light limbs respond alike: at full weight and strength, a 10
    // kg body gets spring 1000 and damper 50 by default. The applied values start at -1, so even a
    // weight of 0 is sent the first time.
    const float scale = weight * state.muscleStrength * body->GetMass();
    const float spring = m_muscleSpring * scale;
    const float damper = m_muscleDamper * scale;
    // Only changes reach the joint: every change wakes the bodies and re-sends the joint's axes.
    if (spring == state.appliedSpring && damper == state.appliedDamper) {
      continue;
    }
    JointDrive drive;
    drive.positionSpring = spring;
    drive.positionDamper = damper;
    joint->SetSlerpDrive(drive);
    state.appliedSpring = spring;
    state.appliedDamper = damper;
  }
}

}  // namespace engine
