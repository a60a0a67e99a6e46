#pragma once

// The physics world's bookkeeping, shared by the source files of PhysicsWorld (registration and
// the step, contacts, queries). Not for use outside PhysicsWorld.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace physics_world {

inline constexpr uint32_t kWorldNone = 0xFFFFFFFFu;
// How far a recomputed relative pose may drift from the stored one before it counts as a move.
inline constexpr float kWorldPoseTolerance = 1e-5f;

inline const ProjectSettings& WorldProject() {
  return Application::RunningProject();
}

inline bool WorldNear(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) <= kWorldPoseTolerance && std::fabs(a.y - b.y) <= kWorldPoseTolerance &&
         std::fabs(a.z - b.z) <= kWorldPoseTolerance;
}

inline bool WorldNear(const Quaternion& a, const Quaternion& b) {
  return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f;
}

inline bool WorldSameShape(const PhysicsShape& a, const PhysicsShape& b) {
  return a.type == b.type && WorldNear(a.halfExtents, b.halfExtents) &&
         std::fabs(a.radius - b.radius) <= kWorldPoseTolerance &&
         std::fabs(a.height - b.height) <= kWorldPoseTolerance && a.axis == b.axis && a.mesh == b.mesh &&
         WorldNear(a.meshScale, b.meshScale) && WorldNear(a.position, b.position) &&
         WorldNear(a.rotation, b.rotation);
}

inline PhysicsSurface WorldSurfaceOf(const Collider& collider) {
  PhysicsSurface surface;
  if (const PhysicMaterial* m = collider.GetMaterial().get()) {
    surface.friction = std::max(0.0f, m->GetDynamicFriction());
    surface.bounciness = std::clamp(m->GetBounciness(), 0.0f, 1.0f);
    surface.frictionCombine = m->GetFrictionCombine();
    surface.bounceCombine = m->GetBounceCombine();
  }
  return surface;
}

inline int WorldDepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.GetParent(); p != nullptr; p = p->GetParent()) {
    ++depth;
  }
  return depth;
}

/// Rotation of a joint frame whose x axis is `axis` and whose y axis is as near `secondary` as
/// the two allow.
inline Quaternion WorldJointFrame(Vector3 axis, Vector3 secondary) {
  Vector3 x = axis.Normalized();
  if (x.SqrMagnitude() == 0.0f) {
    x = Vector3::Right();
  }
  Vector3 y = secondary - x * Vector3::Dot(secondary, x);
  y = y.Normalized();
  if (y.SqrMagnitude() == 0.0f) {
    y = Vector3::AnyPerpendicular(x);
  }
  Vector3 z = Vector3::Cross(x, y);
  return Quaternion::LookRotation(z, y);
}

enum WorldPhase : int { kWorldEnter = 0, kWorldStay = 1, kWorldExit = 2 };

}  // namespace physics_world

using physics_world::kWorldEnter;
using physics_world::kWorldExit;
using physics_world::kWorldNone;
using physics_world::kWorldStay;
using physics_world::WorldDepthOf;
using physics_world::WorldJointFrame;
using physics_world::WorldNear;
using physics_world::WorldProject;
using physics_world::WorldSameShape;
using physics_world::WorldSurfaceOf;

struct PhysicsWorld::BodyRecord {
  bool used = false;
  Ref<Rigidbody> ref;
  Rigidbody* body = nullptr;
  Transform* transform = nullptr;  // the body's, cached for the per-step walks
  uint32_t seq = 0;
  PhysicsObjectId handle;
  bool dirty = true;
  bool paramsDirty = false;
  bool queued = false;  // in the world's queue of bodies to build
  bool added = false;   // while the flush looks for joints that waited for it
  bool kinematic = false;
  uint32_t stamp = 0;
  int depth = 0;
  std::vector<uint32_t> solids;
  std::vector<uint32_t> triggers;
  std::vector<uint32_t> joints;  // built joints at either end
  MassProperties mass;
  bool hasForces = false;
  Vector3 force;
  Vector3 acceleration;
  Vector3 impulse;
  Vector3 velocityChange;
  Vector3 torque;
  Vector3 angularAcceleration;
  Vector3 angularImpulse;
  Vector3 angularVelocityChange;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation = Quaternion::Identity();
  bool moved = false;   // a kinematic move was applied this step
  bool asleep = false;  // asleep and its pose already written
  bool removing = false;
  // For writing poses back: the body whose transform is this one's parent (kWorldNone if
  // none), whether no transform above has a scale, and this step's pose once written.
  uint32_t parentBody = kWorldNone;
  bool unitScaleAbove = true;
  uint64_t writtenStep = 0;
  Vector3 newPosition;
  Quaternion newRotation = Quaternion::Identity();
};

struct PhysicsWorld::ColliderRecord {
  bool used = false;
  Ref<Collider> ref;
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, cached for the per-step walks
  const GameObject* object = nullptr;    // likewise
  uint32_t seq = 0;
  uint32_t body = kWorldNone;
  PhysicsObjectId handle;
  bool dirty = true;
  bool queued = false;  // in the world's queue of colliders to build
  bool hasShape = false;
  bool trigger = false;
  int layer = 0;
  uint32_t stamp = 0;
  PhysicsShape shape;  // in the body's frame when attached, else in the collider's frame
  Vector3 relativePosition;
  Quaternion relativeRotation = Quaternion::Identity();
  bool warnedConcave = false;
  bool removing = false;
  // Who gets this collider's notifications, with the component lists they were read from (a
  // list's size and the id of its last entry change whenever it does; ids are never reused).
  std::vector<ObjectId> collisionRecipients;  // the collider's object first, then its body's
  std::vector<ObjectId> triggerRecipients;    // the collider's object
  size_t objectSignature = 0;
  ObjectId objectLast;
  size_t bodySignature = 0;
  ObjectId bodyLast;
  bool recipientsKnown = false;
};

struct PhysicsWorld::JointRecord {
  bool used = false;
  Ref<Joint> ref;
  Joint* joint = nullptr;
  uint32_t seq = 0;
  PhysicsJointId handle;
  uint32_t body = kWorldNone;
  uint32_t connected = kWorldNone;
  uint32_t bodySeq = 0;
  uint32_t connectedSeq = 0;
  bool dirty = true;
  bool axesDirty = false;
  bool queued = false;  // in the world's queue of joints to build or update
  bool broken = false;
  bool warned = false;
  PhysicsJointDesc desc;
};

struct PhysicsWorld::PairState {
  uint64_t id = 0;
  uint32_t low = 0;
  uint32_t high = 0;
  uint32_t lowSeq = 0;
  uint32_t highSeq = 0;
  bool trigger = false;
  uint32_t contactBegin = 0;
  uint32_t contactEnd = 0;
};

/// A contact of the step, by pair: sorted by pair, then by the order the backend gave them.
struct PhysicsWorld::StepContact {
  uint64_t id = 0;
  uint32_t index = 0;  // into the step's contacts
  bool operator<(const StepContact& o) const { return id != o.id ? id < o.id : index < o.index; }
};

struct PhysicsWorld::PairEvent {
  PairState pair;
  int phase = kWorldEnter;
};

}  // namespace engine
