/*
 * Keeps a physics backend matched to the scene's bodies, colliders and joints, and writes
 * simulated poses back to their transforms. Each component holds a slot number, its record's index
 * plus one, with 0 for unregistered. Changes only mark and queue records; Flush later builds
 * backend objects from them, attachments first, then bodies, separate colliders and joints. A step
 * syncs moved transforms, applies queued forces and moves, runs the backend, writes poses back and
 * then handles broken joints and contacts. Sequence numbers give records a creation order and tell
 * a reused slot from its former holder.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorldRecords.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/SystemRegistry.h"

namespace engine {

PhysicsWorld::PhysicsWorld(std::unique_ptr<IPhysicsBackend> backend) : m_backend(std::move(backend)) {
  // A missing backend is replaced by the null one, so the rest of the class can use m_backend
  // without checking it.
  if (!m_backend) {
    m_backend = std::make_unique<NullPhysicsBackend>();
  }
  m_gravity = WorldProject().Gravity();
  // The world holds the settings and pushes them all once here; later changes go through the
  // setters, which update both sides.
  m_backend->SetGravity(m_gravity);
  m_backend->SetSolverIterations(m_solverIterations);
  m_backend->SetBounceThreshold(m_bounceThreshold);
  m_backend->SetSolverSettings(m_solverSettings);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (none, when the engine tears down in order) forget it.
  for (BodyRecord& b : m_bodies) {
    // The raw component pointer is used only after the reference shows that the component still
    // exists. Slot 0 makes a survivor count as unregistered, instead of indexing records that are
    // gone.
    if (b.used && b.ref.Get() != nullptr) {
      b.body->m_physicsSlot = 0;
    }
  }
  for (ColliderRecord& c : m_colliders) {
    if (c.used && c.ref.Get() != nullptr) {
      c.collider->m_physicsSlot = 0;
    }
  }
  for (JointRecord& j : m_joints) {
    if (j.used && j.ref.Get() != nullptr) {
      j.joint->m_physicsSlot = 0;
    }
  }
}

PhysicsWorld* PhysicsWorld::Find() {
  return SystemRegistry::FindRunning<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  m_gravity = gravity;
  m_backend->SetGravity(gravity);
}

void PhysicsWorld::SetSolverIterations(int iterations) {
  // At least one iteration: 0 or a negative count becomes 1.
  m_solverIterations = std::max(1, iterations);
  m_backend->SetSolverIterations(m_solverIterations);
}

void PhysicsWorld::SetBounceThreshold(float speed) {
  m_bounceThreshold = std::max(0.0f, speed);
  m_backend->SetBounceThreshold(m_bounceThreshold);
}

void PhysicsWorld::SetSolverSettings(const PhysicsSolverSettings& settings) {
  m_solverSettings = settings;
  // Both pass counts are held in range before they are stored, so 20 ground passes become 16 and
  // -1 becomes 0. The stored copy is what the backend gets.
  m_solverSettings.groundPasses = std::clamp(settings.groundPasses, 0, 16);
  m_solverSettings.positionIterations = std::clamp(settings.positionIterations, 0, 64);
  m_backend->SetSolverSettings(m_solverSettings);
}

void PhysicsWorld::OnShutdown() {
  m_shutDown = true;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AdoptExisting() {
  if (m_adopted) {
    return;
  }
  // Set before the scan, so the scan runs at most once.
  m_adopted = true;
  SceneManager* scenes = SceneManager::TryGet();
  if (scenes == nullptr) {
    return;
  }
  // Components that became active before this world was added join now, bodies first.
  std::vector<Component*> found;
  // The callback returns the cast pointer, null for other types. That filter is what makes the
  // static_cast in the loop below valid.
  scenes->Runtime().FindComponentsOfType([](Component* c) -> void* { return dynamic_cast<Rigidbody*>(c); },
                                         false, found);
  for (Component* c : found) {
    auto* body = static_cast<Rigidbody*>(c);
    // The slot test leaves out bodies that have already registered themselves.
    if (body->IsActiveAndEnabled() && body->m_physicsSlot == 0) {
      AddBody(*body);
    }
  }
  found.clear();
  scenes->Runtime().FindComponentsOfType([](Component* c) -> void* { return dynamic_cast<Collider*>(c); },
                                         false, found);
  for (Component* c : found) {
    auto* collider = static_cast<Collider*>(c);
    if (collider->IsActiveAndEnabled() && collider->m_physicsSlot == 0) {
      AddCollider(*collider);
    }
  }
  found.clear();
  scenes->Runtime().FindComponentsOfType([](Component* c) -> void* { return dynamic_cast<Joint*>(c); }, false,
                                         found);
  for (Component* c : found) {
    auto* joint = static_cast<Joint*>(c);
    if (joint->IsActiveAndEnabled() && joint->m_physicsSlot == 0) {
      AddJoint(*joint);
    }
  }
}

// Gives the collider a record, reusing the last freed one if there is any, and queues it. No
// backend object is made here; the next flush finds the collider's body and builds it.
void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.m_physicsSlot != 0) {
    return;
  }
  m_adopted = true;
  uint32_t index = 0;
  if (!m_freeColliders.empty()) {
    index = m_freeColliders.back();
    m_freeColliders.pop_back();
  } else {
    index = static_cast<uint32_t>(m_colliders.size());
    m_colliders.emplace_back();
  }
  ColliderRecord& r = m_colliders[index];
  // A reused record may hold flags and handles of its former owner, so it starts again from
  // defaults.
  r = ColliderRecord();
  r.used = true;
  r.ref = &collider;
  r.collider = &collider;
  r.transform = &collider.GetTransform();
  r.object = &collider.GetGameObject();
  // A new number on every registration. Code that remembers an index together with its number can
  // tell when the slot has passed to another collider.
  r.seq = ++m_nextSeq;
  r.layer = collider.GetGameObject().GetLayer();
  r.stamp = collider.GetTransform().GetChangeStamp();
  collider.m_physicsSlot = index + 1;
  ++m_colliderCount;
  QueueCollider(index);
}

// Ends the collider's contact pairs, detaches it from its body, destroys its own backend object if
// it has one and frees the record. The pairs go first, while the record still describes the
// collider.
void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.m_physicsSlot == 0) {
    return;
  }
  uint32_t index = collider.m_physicsSlot - 1;
  if (m_colliders[index].removing) {
    return;  // a hook called back while its pairs were ending
  }
  m_colliders[index].removing = true;
  EndPairsOf(index);
  ColliderRecord& r = m_colliders[index];  // hooks may have grown the list
  if (r.body != kWorldNone) {
    BodyRecord& b = m_bodies[r.body];
    std::erase(b.solids, index);
    std::erase(b.triggers, index);
    if (!r.trigger) {
      // A solid collider is part of the body's shape and mass, so the body must be rebuilt without
      // it. A trigger has an object of its own and leaves the body as it is.
      MarkBodyDirty(static_cast<int>(r.body));
    }
  }
  if (!r.handle.IsNull()) {
    m_backend->DestroyObject(r.handle);
  }
  // The index may still sit in the dirty queue. That does no harm, because PhysicsWorldInOrder
  // skips unused records and removes repeats.
  r = ColliderRecord();
  collider.m_physicsSlot = 0;
  m_freeColliders.push_back(index);
  --m_colliderCount;
}

void PhysicsWorld::OnColliderChanged(Collider& collider) {
  if (collider.m_physicsSlot == 0) {
    return;
  }
  QueueCollider(collider.m_physicsSlot - 1);
}

Rigidbody* PhysicsWorld::AttachedBodyOf(const Collider& collider) const {
  if (collider.m_physicsSlot == 0) {
    return nullptr;
  }
  const ColliderRecord& r = m_colliders[collider.m_physicsSlot - 1];
  // A queued collider may have been reparented since its body was recorded, so the hierarchy is
  // searched again. Otherwise the recorded body is current.
  if (r.dirty) {
    int body = FindBodyFor(collider);
    return body >= 0 ? m_bodies[static_cast<size_t>(body)].body : nullptr;
  }
  return r.body != kWorldNone ? m_bodies[r.body].body : nullptr;
}

// Registers a body and queues everything its arrival can affect: the body itself, joints that may
// now be built, and colliders at or below it that may change owner.
void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.m_physicsSlot != 0) {
    return;
  }
  m_adopted = true;
  uint32_t index = 0;
  if (!m_freeBodies.empty()) {
    index = m_freeBodies.back();
    m_freeBodies.pop_back();
  } else {
    index = static_cast<uint32_t>(m_bodies.size());
    m_bodies.emplace_back();
  }
  BodyRecord& r = m_bodies[index];
  r = BodyRecord();
  r.used = true;
  r.ref = &body;
  r.body = &body;
  r.transform = &body.GetTransform();
  r.seq = ++m_nextSeq;
  r.kinematic = body.m_isKinematic;
  r.stamp = body.GetTransform().GetChangeStamp();
  r.depth = WorldDepthOf(body.GetTransform());
  body.m_physicsSlot = index + 1;
  ++m_bodyCount;
  QueueBody(index, true);
  // The write order lists bodies by depth, so a new one makes it out of date.
  m_orderDirty = true;
  // Joints waiting for a body, or connected to this one, are built again at the next flush.
  m_addedBodies.push_back(index);
  // Colliders at and below the body may belong to it now.
  std::vector<Collider*> found;
  body.GetGameObject().GetComponentsInChildren<Collider>(found, false);
  std::vector<Ref<Collider>> colliders(found.begin(), found.end());
  for (const Ref<Collider>& ref : colliders) {
    Collider* c = ref.Get();  // hooks below may destroy some
    if (c != nullptr && c->m_physicsSlot != 0) {
      uint32_t ci = c->m_physicsSlot - 1;
      // The collider is about to change body, so its pairs end now, while its record still names
      // the old one.
      if (FindBodyFor(*c) != static_cast<int>(m_colliders[ci].body)) {
        EndPairsOf(ci);
      }
      // Checked again because a hook run by EndPairsOf may have unregistered the collider.
      if (c->m_physicsSlot != 0) {
        QueueCollider(c->m_physicsSlot - 1);
      }
    }
  }
}

// Takes a body out in a fixed order: joints, contact pairs, colliders, then the backend object.
// Its colliders stay registered and are queued, so the next flush gives them to a body further up
// or makes them static.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.m_physicsSlot == 0) {
    return;
  }
  uint32_t index = body.m_physicsSlot - 1;
  // A hook may call back in here while pairs are ending; the first call finishes the work.
  if (m_bodies[index].removing) {
    return;
  }
  m_bodies[index].removing = true;
  // Joints first: the simulation must never hold a joint to a body that is gone.
  MarkJointsOf(static_cast<int>(index));
  // Copied out because hooks run by EndPairsOf can change the body's lists. The sequence number
  // shows whether an index still means the same collider.
  std::vector<std::pair<uint32_t, uint32_t>> attached;  // record and its sequence number
  for (uint32_t ci : m_bodies[index].solids) {
    attached.emplace_back(ci, m_colliders[ci].seq);
  }
  for (uint32_t ci : m_bodies[index].triggers) {
    attached.emplace_back(ci, m_colliders[ci].seq);
  }
  // Solids and triggers are merged into creation order, so pairs end in an order that does not
  // depend on which list a collider was in.
  std::sort(attached.begin(), attached.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [ci, seq] : attached) {
    if (Valid(ci, seq)) {
      EndPairsOf(ci);
    }
  }
  for (const auto& [ci, seq] : attached) {
    if (!Valid(ci, seq)) {
      continue;  // removed by a hook meanwhile
    }
    ColliderRecord& c = m_colliders[ci];
    if (!c.handle.IsNull()) {
      m_backend->DestroyObject(c.handle);  // a trigger riding on the body
      c.handle = {};
    }
    // With no recorded body, ResolveAttachment treats the collider as newly placed. The removed
    // body cannot be found again, since its slot is 0 by the time of the flush.
    c.body = kWorldNone;
    QueueCollider(ci);
  }
  BodyRecord& again = m_bodies[index];  // hooks may have grown the list
  if (!again.handle.IsNull()) {
    m_backend->DestroyObject(again.handle);
  }
  // Velocities set but not yet handed to the backend are dropped, so they do not reappear if the
  // body registers again.
  body.m_pendingVelocity = Vector3();
  body.m_pendingAngularVelocity = Vector3();
  again = BodyRecord();
  body.m_physicsSlot = 0;
  m_freeBodies.push_back(index);
  --m_bodyCount;
  m_structureDirty = true;
  m_orderDirty = true;
}

void PhysicsWorld::OnBodyParamsChanged(Rigidbody& body) {
  if (body.m_physicsSlot != 0) {
    QueueBody(body.m_physicsSlot - 1, false);
  }
}

void PhysicsWorld::OnBodyRebuild(Rigidbody& body) {
  if (body.m_physicsSlot != 0) {
    QueueBody(body.m_physicsSlot - 1, true);
  }
}

void PhysicsWorld::OnBodySolverIterationsChanged(Rigidbody& body) {
  if (body.m_physicsSlot == 0) {
    return;
  }
  // Only the body's own joints; those not built yet read the count when they are.
  for (uint32_t ji : m_bodies[body.m_physicsSlot - 1].joints) {
    QueueJoint(ji, false);
  }
}

// The larger count of the two bodies wins: with 4 and 10 the joint gets 10. A side held to the
// world adds nothing. BuildJoint must therefore store both body indices before calling this.
int PhysicsWorld::JointSolverIterations(const JointRecord& joint) const {
  int iterations = 0;
  for (uint32_t index : {joint.body, joint.connected}) {
    if (index != kWorldNone && index < m_bodies.size() && m_bodies[index].used) {
      iterations = std::max(iterations, m_bodies[index].body->m_solverIterations);
    }
  }
  return iterations;
}

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.m_physicsSlot != 0) {
    return;
  }
  m_adopted = true;
  uint32_t index = 0;
  if (!m_freeJoints.empty()) {
    index = m_freeJoints.back();
    m_freeJoints.pop_back();
  } else {
    index = static_cast<uint32_t>(m_joints.size());
    m_joints.emplace_back();
  }
  JointRecord& r = m_joints[index];
  r = JointRecord();
  r.used = true;
  r.ref = &joint;
  r.joint = &joint;
  r.seq = ++m_nextSeq;
  joint.m_physicsSlot = index + 1;
  ++m_jointCount;
  QueueJoint(index, true);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  if (joint.m_physicsSlot == 0) {
    return;
  }
  uint32_t index = joint.m_physicsSlot - 1;
  // Must come before the reset, because it reads the handle and both body indices from the record.
  DestroyJointObject(index);
  m_joints[index] = JointRecord();
  joint.m_physicsSlot = 0;
  m_freeJoints.push_back(index);
  --m_jointCount;
}

void PhysicsWorld::OnJointChanged(Joint& joint, bool rebuild) {
  if (joint.m_physicsSlot == 0) {
    return;
  }
  QueueJoint(joint.m_physicsSlot - 1, rebuild);
}

// Removes the backend joint and takes its index out of both bodies' lists. A joint is in those
// lists only while it has a handle, which is why a null handle can return at once.
void PhysicsWorld::DestroyJointObject(uint32_t jointIndex) {
  JointRecord& joint = m_joints[jointIndex];
  if (joint.handle.IsNull()) {
    return;
  }
  m_backend->DestroyJoint(joint.handle);
  joint.handle = {};
  for (uint32_t index : {joint.body, joint.connected}) {
    if (index != kWorldNone && index < m_bodies.size()) {
      std::erase(m_bodies[index].joints, jointIndex);
    }
  }
}

void PhysicsWorld::MarkBodyDirty(int bodyIndex) {
  if (bodyIndex >= 0) {
    QueueBody(static_cast<uint32_t>(bodyIndex), true);
  }
}

void PhysicsWorld::MarkJointsOf(int bodyIndex) {
  // A copy, because DestroyJointObject erases from the very list being walked.
  const std::vector<uint32_t> joints = m_bodies[static_cast<size_t>(bodyIndex)].joints;
  for (uint32_t ji : joints) {
    DestroyJointObject(ji);
    m_joints[ji].body = kWorldNone;
    m_joints[ji].connected = kWorldNone;
    // Queued for a rebuild: the joint is made again once its bodies allow it, perhaps against the
    // world.
    QueueJoint(ji, true);
  }
}

namespace {

/// Puts a record in its queue once.
template <typename Record>
void PhysicsWorldQueue(std::vector<Record>& records, std::vector<uint32_t>& queue, uint32_t index) {
  if (!records[index].queued) {
    records[index].queued = true;
    queue.push_back(index);
  }
}

}  // namespace

void PhysicsWorld::QueueCollider(uint32_t index) {
  // Set even when the index is already queued, since a build may have cleared the flag while the
  // index was still waiting.
  m_colliders[index].dirty = true;
  PhysicsWorldQueue(m_colliders, m_dirtyColliders, index);
  m_structureDirty = true;
}

// With `rebuild` the whole backend object is described again; without it only the parameters are
// sent. If both are asked for, the rebuild is done and clears both flags.
void PhysicsWorld::QueueBody(uint32_t index, bool rebuild) {
  BodyRecord& r = m_bodies[index];
  (rebuild ? r.dirty : r.paramsDirty) = true;
  PhysicsWorldQueue(m_bodies, m_dirtyBodies, index);
  m_structureDirty = true;
}

// As for bodies: `rebuild` makes a new backend joint, otherwise the existing one is updated with
// its anchors and frames kept.
void PhysicsWorld::QueueJoint(uint32_t index, bool rebuild) {
  JointRecord& r = m_joints[index];
  (rebuild ? r.dirty : r.axesDirty) = true;
  PhysicsWorldQueue(m_joints, m_dirtyJoints, index);
  m_structureDirty = true;
}

PhysicsWorld::BodyRecord* PhysicsWorld::BodyOf(const Rigidbody& body) {
  return body.m_physicsSlot != 0 ? &m_bodies[body.m_physicsSlot - 1] : nullptr;
}

const PhysicsWorld::BodyRecord* PhysicsWorld::BodyOf(const Rigidbody& body) const {
  return body.m_physicsSlot != 0 ? &m_bodies[body.m_physicsSlot - 1] : nullptr;
}

// Walks from the collider's own object towards the root and returns the record index of the first
// registered body, or -1. A body with slot 0 is passed over, so a collider under an unregistered
// body goes to the next one above.
int PhysicsWorld::FindBodyFor(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->GetParent()) {
    for (Component* c : t->GetGameObject().GetComponents()) {
      auto* body = dynamic_cast<Rigidbody*>(c);
      if (body != nullptr && body->m_physicsSlot != 0) {
        return static_cast<int>(body->m_physicsSlot - 1);
      }
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Building

bool PhysicsWorld::DescribeInBody(uint32_t colliderIndex, PhysicsShape& shape, Vector3& relativePosition,
                                  Quaternion& relativeRotation) const {
  const ColliderRecord& r = m_colliders[colliderIndex];
  if (!r.collider->DescribeShape(shape)) {
    return false;
  }
  // The index plus one, so that key 0 can mean no collider.
  shape.key = colliderIndex + 1;
  shape.surface = WorldSurfaceOf(*r.collider);
  const Transform& ct = r.collider->GetTransform();
  if (r.body == kWorldNone) {
    // Without a body the frame is the world, so the "relative" pose is simply the world pose.
    relativePosition = ct.GetPosition();
    relativeRotation = ct.GetRotation();
    return true;
  }
  const Transform& bt = m_bodies[r.body].body->GetTransform();
  Quaternion inverse = Quaternion::Inverse(bt.GetRotation());
  // World offset turned into the body's axes; scale is not divided out. With the body at (10, 0,
  // 0) turned 180 degrees about y and the collider at (12, 1, 0), the offset (2, 1, 0) becomes
  // (-2, 1, 0).
  relativePosition = inverse * (ct.GetPosition() - bt.GetPosition());
  relativeRotation = (inverse * ct.GetRotation()).Normalized();
  return true;
}

// Brings a collider's recorded body and trigger state up to date and marks each body whose shape
// this changes. It runs before bodies are built, so that BuildBody sees final collider lists.
void PhysicsWorld::ResolveAttachment(uint32_t colliderIndex) {
  ColliderRecord& r = m_colliders[colliderIndex];
  int body = FindBodyFor(*r.collider);
  uint32_t newBody = body >= 0 ? static_cast<uint32_t>(body) : kWorldNone;
  bool trigger = r.collider->IsTrigger();
  if (newBody != r.body || trigger != r.trigger) {
    // Pairs end while the record still holds the old body and trigger state they were made under.
    EndPairsOf(colliderIndex);
    if (r.body != kWorldNone) {
      BodyRecord& old = m_bodies[r.body];
      std::erase(old.solids, colliderIndex);
      std::erase(old.triggers, colliderIndex);
      // Tests the old trigger state, because that decides whether the old body contained this
      // shape.
      if (!r.trigger) {
        MarkBodyDirty(static_cast<int>(r.body));
      }
    }
    // A trigger riding on a body and a static collider are objects of their own; a solid
    // collider on a body is part of the body.
    if (!r.handle.IsNull()) {
      m_backend->DestroyObject(r.handle);
      r.handle = {};
    }
    r.body = newBody;
    r.trigger = trigger;
    if (newBody != kWorldNone) {
      BodyRecord& b = m_bodies[newBody];
      auto& list = trigger ? b.triggers : b.solids;
      list.push_back(colliderIndex);
      // Keeps the list in creation order however colliders arrive: numbers 3 and 7 joined by 5
      // give 3, 5, 7. The order of the body's shapes then does not depend on when each was
      // attached.
      std::sort(list.begin(), list.end(),
                [this](uint32_t a, uint32_t c) { return m_colliders[a].seq < m_colliders[c].seq; });
      if (!trigger) {
        MarkBodyDirty(static_cast<int>(newBody));
      }
    }
  } else if (newBody != kWorldNone && !trigger) {
    MarkBodyDirty(static_cast<int>(newBody));  // its shape or surface changed
  }
}

// Gathers what the backend can change without a rebuild. Mass properties come from the record, so
// they must be computed before this is called.
PhysicsBodyParams PhysicsWorld::BodyParamsOf(const BodyRecord& record) const {
  const Rigidbody& rb = *record.body;
  PhysicsBodyParams p;
  p.mass = rb.m_mass;
  p.centerOfMass = record.mass.centerOfMass;
  p.inertiaRotation = record.mass.inertiaRotation;
  // A custom tensor replaces only the principal moments; their axes still come from the computed
  // properties.
  p.inertia = rb.m_customInertia ? rb.m_inertiaTensor : record.mass.inertia;
  p.drag = rb.m_drag;
  p.angularDrag = rb.m_angularDrag;
  p.useGravity = rb.m_useGravity;
  p.continuous = rb.m_collisionDetection != CollisionDetectionMode::Discrete;
  p.maxAngularVelocity = rb.m_maxAngularVelocity;
  RigidbodyConstraints c = rb.m_constraints;
  // A frozen axis gets factor 0 and a free one 1, so freezing only y gives (1, 0, 1).
  p.linearFactor = Vector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                           HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                           HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
  p.angularFactor = Vector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                            HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                            HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
  return p;
}

// Describes the body with all its solid colliders as one backend object, then creates it or
// rebuilds the existing one under the same handle. The colliders' shapes, layers and change stamps
// are recorded on the way, for SyncScene to compare with later.
void PhysicsWorld::BuildBody(uint32_t bodyIndex) {
  BodyRecord& r = m_bodies[bodyIndex];
  Rigidbody& rb = *r.body;
  const ProjectSettings& project = WorldProject();
  PhysicsObjectDesc desc;
  desc.type = rb.m_isKinematic ? PhysicsBodyType::Kinematic : PhysicsBodyType::Dynamic;
  const Transform& t = rb.GetTransform();
  desc.position = t.GetPosition();
  desc.rotation = t.GetRotation();
  // The body's sequence number also becomes the owner of its triggers, which keeps the body from
  // meeting them.
  desc.owner = r.seq;
  // Cleared because the description defaults to layer bit 1 and a full mask, while the loop below
  // builds the union of the colliders' layers.
  desc.group = 0;
  desc.mask = 0;
  for (uint32_t ci : r.solids) {
    ColliderRecord& c = m_colliders[ci];
    PhysicsShape shape;
    Vector3 relativePosition;
    Quaternion relativeRotation;
    c.hasShape = DescribeInBody(ci, shape, relativePosition, relativeRotation);
    c.relativePosition = relativePosition;
    c.relativeRotation = relativeRotation;
    c.layer = c.collider->GetGameObject().GetLayer();
    c.stamp = c.collider->GetTransform().GetChangeStamp();
    if (!c.hasShape) {
      continue;
    }
    if (shape.type == PhysicsShapeType::TriangleMesh) {
      if (!c.warnedConcave) {
        c.warnedConcave = true;
        Log::Warning("A non-convex MeshCollider on a Rigidbody is used as its convex hull: " +
                     c.collider->GetGameObject().GetName());
      }
      shape.type = PhysicsShapeType::ConvexMesh;
    }
    // Into the body's frame.
    shape.position = relativePosition + relativeRotation * shape.position;
    shape.rotation = (relativeRotation * shape.rotation).Normalized();
    // Kept in the body's frame and after the change to a hull. SyncScene converts its fresh
    // description the same way before comparing the two.
    c.shape = shape;
    desc.shapes.push_back(shape);
    // Colliders on layers 0 and 3 give bits 1 and 8, so the group is 9. Masking with 31 keeps the
    // shift within the 32 bits.
    desc.group |= 1u << (c.layer & 31);
    desc.mask |= project.CollisionMaskOf(c.layer);
  }
  // With no usable shape, the layer of the body's own object decides group and mask.
  if (desc.shapes.empty()) {
    int layer = rb.GetGameObject().GetLayer();
    desc.group = 1u << (layer & 31);
    desc.mask = project.CollisionMaskOf(layer);
  }
  r.mass = MassProperties::Compute(desc.shapes, rb.m_mass);
  // Only the centre is replaced; the computed moments and axes stay.
  if (rb.m_customCenterOfMass) {
    r.mass.centerOfMass = rb.m_centerOfMass;
  }
  desc.body = BodyParamsOf(r);
  if (r.handle.IsNull()) {
    // Velocities given before the backend object existed take effect now and are cleared, so a
    // later creation does not apply them again.
    desc.velocity = rb.m_pendingVelocity;
    desc.angularVelocity = rb.m_pendingAngularVelocity;
    rb.m_pendingVelocity = Vector3();
    rb.m_pendingAngularVelocity = Vector3();
    r.handle = m_backend->CreateObject(desc);
  } else {
    bool typeChanged = r.kinematic != rb.m_isKinematic;
    if (typeChanged) {
      // A body that stops being kinematic starts from rest.
      desc.velocity = Vector3();
    }
    m_backend->RebuildObject(r.handle, desc);
  }
  r.kinematic = rb.m_isKinematic;
  // The backend now has this pose, so the next sync must not take it for a move by game code.
  r.stamp = t.GetChangeStamp();
  r.dirty = false;
  r.paramsDirty = false;
  // Triggers riding on the body keep their own objects.
  for (uint32_t ci : r.triggers) {
    // A trigger's object refers to this body's handle, which may be new. The collider pass later
    // in the same FlushOnce builds it.
    QueueCollider(ci);
  }
}

// Builds the separate backend object of a static collider or trigger. A solid collider on a body
// only has its flags and stamps refreshed, since BuildBody has already included it.
void PhysicsWorld::BuildColliderObject(uint32_t colliderIndex) {
  ColliderRecord& r = m_colliders[colliderIndex];
  r.dirty = false;
  r.layer = r.collider->GetGameObject().GetLayer();
  r.stamp = r.collider->GetTransform().GetChangeStamp();
  if (r.body != kWorldNone && !r.trigger) {
    return;  // part of its body
  }
  PhysicsShape shape;
  Vector3 relativePosition;
  Quaternion relativeRotation;
  r.hasShape = DescribeInBody(colliderIndex, shape, relativePosition, relativeRotation);
  r.relativePosition = relativePosition;
  r.relativeRotation = relativeRotation;
  if (!r.hasShape) {
    // The collider gives no shape now, so its object goes, but the record stays registered and can
    // be built later.
    if (!r.handle.IsNull()) {
      m_backend->DestroyObject(r.handle);
      r.handle = {};
    }
    return;
  }
  // Stored before any change to a hull, because SyncScene compares this kind of collider with its
  // unconverted description.
  r.shape = shape;
  const ProjectSettings& project = WorldProject();
  PhysicsObjectDesc desc;
  desc.type = PhysicsBodyType::Static;
  desc.trigger = r.trigger;
  desc.position = relativePosition;
  desc.rotation = relativeRotation;
  desc.group = 1u << (r.layer & 31);
  desc.mask = project.CollisionMaskOf(r.layer);
  if (r.body != kWorldNone) {
    // Bodies are built earlier in the flush, so the handle is there to attach to. The pose above
    // is then relative to that body.
    desc.attachedTo = m_bodies[r.body].handle;
    desc.owner = m_bodies[r.body].seq;
    if (shape.type == PhysicsShapeType::TriangleMesh) {
      shape.type = PhysicsShapeType::ConvexMesh;
    }
  }
  desc.shapes.push_back(shape);
  if (r.handle.IsNull()) {
    r.handle = m_backend->CreateObject(desc);
  } else {
    m_backend->RebuildObject(r.handle, desc);
  }
}

// Works out both joint frames from the current transforms and creates the backend joint. Each
// early return leaves `dirty` set, which tells FlushOnce that the joint is still waiting.
void PhysicsWorld::BuildJoint(uint32_t jointIndex) {
  JointRecord& r = m_joints[jointIndex];
  Joint& joint = *r.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  if (own == nullptr || own->m_physicsSlot == 0) {
    if (own == nullptr && !r.warned) {
      r.warned = true;
      Log::Warning("A joint needs a Rigidbody on its object: " + joint.GetGameObject().GetName());
    }
    return;  // waits for its body
  }
  Rigidbody* connected = joint.m_connectedBody.Get();
  // A joint connected to its own body is held to the world instead.
  if (connected == own) {
    connected = nullptr;
  }
  if (connected != nullptr && connected->m_physicsSlot == 0) {
    if (connected->IsActiveAndEnabled()) {
      return;  // registered but not yet taking part
    }
    connected = nullptr;  // a disabled or inactive connected body: the joint holds to the world
  }
  // The old joint goes while the record still names its old bodies, so it is erased from the right
  // lists before the indices below are replaced.
  DestroyJointObject(jointIndex);
  const BodyRecord& a = m_bodies[own->m_physicsSlot - 1];
  if (a.handle.IsNull()) {
    return;
  }
  PhysicsJointDesc desc;
  joint.DescribeJoint(desc);
  const Transform& ta = own->GetTransform();
  desc.bodyA = a.handle;
  // Anchors are stored unscaled, while the backend works in metres: (0, 1, 0) on a body scaled by
  // 2 becomes (0, 2, 0).
  desc.anchorA = Vector3::Scale(joint.m_anchor, ta.GetLossyScale());
  desc.frameA = WorldJointFrame(joint.m_axis, joint.GetFrameSecondaryAxis());
  Vector3 worldAnchor = ta.GetPosition() + ta.GetRotation() * desc.anchorA;
  Quaternion worldFrame = (ta.GetRotation() * desc.frameA).Normalized();
  if (connected != nullptr) {
    const BodyRecord& b = m_bodies[connected->m_physicsSlot - 1];
    const Transform& tb = connected->GetTransform();
    Quaternion inverse = Quaternion::Inverse(tb.GetRotation());
    Vector3 scale = tb.GetLossyScale();
    if (joint.m_autoConfigureConnectedAnchor) {
      // The second anchor is placed where the first one is now, so the joint starts without an
      // offset.
      desc.anchorB = inverse * (worldAnchor - tb.GetPosition());
      // Undoes the scale for the stored anchor: 3 at scale 2 is kept as 1.5, which the other
      // branch would turn back into 3. An axis with scale 0 keeps its value rather than dividing
      // by zero.
      auto divide = [](float v, float s) { return s != 0.0f ? v / s : v; };
      joint.m_connectedAnchor = Vector3(divide(desc.anchorB.x, scale.x), divide(desc.anchorB.y, scale.y),
                                        divide(desc.anchorB.z, scale.z));
    } else {
      desc.anchorB = Vector3::Scale(joint.m_connectedAnchor, scale);
    }
    // Both frames describe the same world orientation at this moment, so the pose at build time is
    // the joint's zero rotation.
    desc.frameB = (inverse * worldFrame).Normalized();
    desc.bodyB = b.handle;
    r.connected = connected->m_physicsSlot - 1;
    r.connectedSeq = b.seq;
  } else {
    if (joint.m_autoConfigureConnectedAnchor) {
      joint.m_connectedAnchor = worldAnchor;
    }
    // Without a second body the anchor and frame are in world space, so no scale is applied.
    desc.anchorB = joint.m_connectedAnchor;
    desc.frameB = worldFrame;
    desc.bodyB = {};
    r.connected = kWorldNone;
    r.connectedSeq = 0;
  }
  desc.enableCollision = joint.m_enableCollision;
  desc.breakForce = joint.m_breakForce;
  desc.breakTorque = joint.m_breakTorque;
  // Set before JointSolverIterations, which reads both body indices from the record.
  r.body = own->m_physicsSlot - 1;
  r.bodySeq = a.seq;
  desc.solverIterations = JointSolverIterations(r);
  // Kept so that a later update in place can start from these anchors, frames and bodies.
  r.desc = desc;
  r.handle = m_backend->CreateJoint(desc);
  r.dirty = false;
  r.axesDirty = false;
  // Listed on both bodies, so removing either one finds the joint and takes it down first.
  m_bodies[r.body].joints.push_back(jointIndex);
  if (r.connected != kWorldNone) {
    m_bodies[r.connected].joints.push_back(jointIndex);
  }
}

void PhysicsWorld::Flush() {
  AdoptExisting();
  if (m_flushing) {
    return;  // a hook called back while pairs were ending: the running flush finishes the work
  }
  m_flushing = true;
  // Ending pairs runs hooks, which may change more; go round until nothing is left.
  for (int round = 0; round < 8 && m_structureDirty; ++round) {
    // Cleared before the pass, so anything queued during it sets the flag again and causes another
    // round. If work remains after eight rounds, the flag stays set for the next flush.
    m_structureDirty = false;
    FlushOnce();
  }
  m_flushing = false;
}

namespace {

/// The used records among `queue` (indices, perhaps repeated or stale), in creation order
/// (`seq`). With `take`, the queue is emptied and its records are no longer marked as queued.
template <typename Record>
std::vector<uint32_t> PhysicsWorldInOrder(std::vector<Record>& records, std::vector<uint32_t>& queue,
                                          bool take) {
  // The result is a separate list, so callers can queue more records while they go through it.
  std::vector<uint32_t> order;
  order.reserve(queue.size());
  for (uint32_t i : queue) {
    if (i < records.size() && records[i].used) {
      order.push_back(i);
    }
    if (take && i < records.size()) {
      // Cleared for unused records too; a mark left behind would keep the record from being queued
      // again.
      records[i].queued = false;
    }
  }
  if (take) {
    queue.clear();
  }
  // Falling back to the index puts repeats side by side, as std::unique needs. A queue of 4, 2, 4
  // with numbers 9 for record 4 and 11 for record 2 comes out as 4, 2.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return records[a].seq != records[b].seq ? records[a].seq < records[b].seq : a < b;
  });
  order.erase(std::unique(order.begin(), order.end()), order.end());
  return order;
}

}  // namespace

// One pass over the queues, in order of dependency: attachments settle the collider lists, bodies
// are built from those lists, triggers attach to body handles, and joints need the handles of
// their bodies.
void PhysicsWorld::FlushOnce() {
  // Only what was queued since the last flush is looked at: work in proportion to the changes,
  // however many records the world holds.
  if (!m_addedBodies.empty()) {
    // Joints waiting for a body, or connected to one that just arrived, are built again.
    for (uint32_t bi : m_addedBodies) {
      if (bi < m_bodies.size()) {
        // A temporary mark, so each joint below needs one lookup instead of a search through the
        // added bodies.
        m_bodies[bi].added = true;
      }
    }
    for (uint32_t ji = 0; ji < m_joints.size(); ++ji) {
      JointRecord& j = m_joints[ji];
      if (!j.used) {
        continue;
      }
      const Rigidbody* connected = j.joint->m_connectedBody.Get();
      // A joint without a handle may have been waiting for one of these bodies. One that has a
      // handle is rebuilt only if its connected body has just arrived.
      if (j.handle.IsNull() || (connected != nullptr && connected->m_physicsSlot != 0 &&
                                m_bodies[connected->m_physicsSlot - 1].added)) {
        QueueJoint(ji, true);
      }
    }
    for (uint32_t bi : m_addedBodies) {
      if (bi < m_bodies.size()) {
        m_bodies[bi].added = false;
      }
    }
    m_addedBodies.clear();
  }
  // Attachments first (they decide which bodies need building), in creation order.
  for (uint32_t ci : PhysicsWorldInOrder(m_colliders, m_dirtyColliders, false)) {
    if (m_colliders[ci].used && m_colliders[ci].dirty) {
      ResolveAttachment(ci);
    }
  }
  for (uint32_t bi : PhysicsWorldInOrder(m_bodies, m_dirtyBodies, true)) {
    BodyRecord& b = m_bodies[bi];
    if (!b.used || !(b.dirty || b.paramsDirty)) {
      continue;
    }
    // A body without a backend object needs a full build, even if only its parameters were
    // changed.
    if (b.dirty || b.handle.IsNull()) {
      BuildBody(bi);
    } else {
      // Mass, drag and the like change in place; automatic inertia follows the mass.
      std::vector<PhysicsShape> shapes;
      for (uint32_t ci : b.solids) {
        if (m_colliders[ci].hasShape) {
          shapes.push_back(m_colliders[ci].shape);
        }
      }
      // Recomputed from the shapes stored by the last build, already in the body's frame, so the
      // backend object need not be rebuilt.
      b.mass = MassProperties::Compute(shapes, b.body->m_mass);
      if (b.body->m_customCenterOfMass) {
        b.mass.centerOfMass = b.body->m_centerOfMass;
      }
      m_backend->SetBodyParams(b.handle, BodyParamsOf(b));
      b.paramsDirty = false;
    }
  }
  for (uint32_t ci : PhysicsWorldInOrder(m_colliders, m_dirtyColliders, true)) {
    if (m_colliders[ci].used && m_colliders[ci].dirty) {
      BuildColliderObject(ci);
    }
  }
  for (uint32_t ji : PhysicsWorldInOrder(m_joints, m_dirtyJoints, true)) {
    JointRecord& j = m_joints[ji];
    // A broken joint is never built again; its component is on its way to being destroyed.
    if (!j.used || j.broken || !(j.dirty || j.axesDirty)) {
      continue;
    }
    if (j.dirty || j.handle.IsNull()) {
      BuildJoint(ji);
      // BuildJoint clears the flag only when it succeeds.
      if (j.dirty) {
        // Still waiting for its bodies: tried again at the next flush, which this does not ask for.
        PhysicsWorldQueue(m_joints, m_dirtyJoints, ji);
      }
    } else {
      // Starts from the stored description, so anchors and frames stay as built while axes, limits
      // and breaking forces are read again.
      PhysicsJointDesc desc = j.desc;
      j.joint->DescribeJoint(desc);
      desc.enableCollision = j.joint->m_enableCollision;
      desc.breakForce = j.joint->m_breakForce;
      desc.breakTorque = j.joint->m_breakTorque;
      desc.solverIterations = JointSolverIterations(j);
      j.desc = desc;
      m_backend->UpdateJoint(j.handle, desc);
      j.axesDirty = false;
    }
  }
}

// Finds what game code changed since the last sync by comparing change stamps and layers, passes
// simple moves straight to the backend and queues the rest for the flush at the end.
void PhysicsWorld::SyncScene() {
  AdoptExisting();
  for (uint32_t bi = 0; bi < m_bodies.size(); ++bi) {
    BodyRecord& b = m_bodies[bi];
    // A body waiting for a build is skipped, because BuildBody reads its transform anyway.
    if (!b.used || b.dirty || b.handle.IsNull()) {
      continue;
    }
    const Transform& t = *b.transform;
    if (t.GetChangeStamp() == b.stamp) {
      continue;
    }
    b.stamp = t.GetChangeStamp();
    int depth = b.depth;
    UpdateLineage(b);  // it may have a new parent, or a scale above it
    if (depth != b.depth) {
      m_orderDirty = true;
    }
    // Moved by game code: the body teleports there.
    m_backend->SetPose(b.handle, t.GetPosition(), t.GetRotation());
  }
  for (uint32_t ci = 0; ci < m_colliders.size(); ++ci) {
    ColliderRecord& c = m_colliders[ci];
    if (!c.used) {
      continue;
    }
    int layer = c.object->GetLayer();
    if (layer != c.layer) {
      c.layer = layer;
      QueueCollider(ci);
      if (c.body != kWorldNone && !c.trigger) {
        // The layer also feeds the body's group and mask, so the body is rebuilt as well.
        MarkBodyDirty(static_cast<int>(c.body));
      }
    }
    if (c.dirty) {
      // Makes sure the flush below runs for a collider that is still waiting.
      m_structureDirty = true;
      continue;
    }
    const Transform& t = *c.transform;
    if (t.GetChangeStamp() == c.stamp) {
      continue;
    }
    c.stamp = t.GetChangeStamp();
    int body = FindBodyFor(*c.collider);
    if ((body >= 0 ? static_cast<uint32_t>(body) : kWorldNone) != c.body) {
      QueueCollider(ci);  // reparented under another body (or none)
      continue;
    }
    PhysicsShape shape;
    Vector3 relativePosition;
    Quaternion relativeRotation;
    if (!DescribeInBody(ci, shape, relativePosition, relativeRotation)) {
      // Only losing a shape needs work; a collider that had none before stays as it is.
      if (c.hasShape) {
        QueueCollider(ci);
      }
      continue;
    }
    if (c.body != kWorldNone && !c.trigger) {
      // Repeats the conversion made in BuildBody, so the two shapes can be compared. When the body
      // moves and the collider goes along, they match and nothing is rebuilt.
      PhysicsShape inBody = shape;
      inBody.position = relativePosition + relativeRotation * shape.position;
      inBody.rotation = (relativeRotation * shape.rotation).Normalized();
      if (inBody.type == PhysicsShapeType::TriangleMesh) {
        inBody.type = PhysicsShapeType::ConvexMesh;
      }
      if (!c.hasShape || !WorldSameShape(inBody, c.shape)) {
        MarkBodyDirty(static_cast<int>(c.body));
      }
      continue;
    }
    bool sameShape = c.hasShape && WorldSameShape(shape, c.shape);
    if (!sameShape || c.body != kWorldNone) {
      // A new size, or a trigger moved on its body: rebuild it there.
      if (!sameShape || !WorldNear(relativePosition, c.relativePosition) ||
          !WorldNear(relativeRotation, c.relativeRotation)) {
        QueueCollider(ci);
      }
      continue;
    }
    c.relativePosition = relativePosition;
    c.relativeRotation = relativeRotation;
    // Only a static collider or trigger without a body, its shape unchanged, gets here; its object
    // just takes the new world pose.
    m_backend->SetPose(c.handle, relativePosition, relativeRotation);
  }
  Flush();
}

void PhysicsWorld::SyncTransforms() {
  SyncScene();
}

// ---------------------------------------------------------------------------------------------
// Bodies

Vector3 PhysicsWorld::GetVelocity(const Rigidbody& body) {
  // Builds anything queued first, so a body added a moment ago already has an object to ask.
  Flush();
  // Looked up after the flush, since hooks may grow the record list and move the records.
  const BodyRecord* r = BodyOf(body);
  return r != nullptr && !r->handle.IsNull() ? m_backend->GetVelocity(r->handle) : Vector3();
}

Vector3 PhysicsWorld::GetAngularVelocity(const Rigidbody& body) {
  Flush();
  const BodyRecord* r = BodyOf(body);
  return r != nullptr && !r->handle.IsNull() ? m_backend->GetAngularVelocity(r->handle) : Vector3();
}

void PhysicsWorld::SetVelocity(Rigidbody& body, const Vector3& velocity) {
  Flush();
  BodyRecord* r = BodyOf(body);
  // A kinematic body ignores the call.
  if (r != nullptr && !r->handle.IsNull() && !body.m_isKinematic) {
    m_backend->SetVelocity(r->handle, velocity);
    // Setting the velocity is paired with a wake-up, so a sleeping body acts on it.
    m_backend->WakeUp(r->handle);
  }
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) {
  Flush();
  BodyRecord* r = BodyOf(body);
  if (r != nullptr && !r->handle.IsNull() && !body.m_isKinematic) {
    m_backend->SetAngularVelocity(r->handle, angularVelocity);
    m_backend->WakeUp(r->handle);
  }
}

void PhysicsWorld::AddForce(Rigidbody& body, const Vector3& force, const Vector3& torque, int mode) {
  // No flush is needed: the amounts add up in the record, which exists from registration, and
  // reach the backend in ApplyQueued. Each mode has its own sums, because they are scaled
  // differently by mass and time.
  BodyRecord* r = BodyOf(body);
  if (r == nullptr || body.m_isKinematic) {
    return;
  }
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      r->force += force;
      r->torque += torque;
      break;
    case ForceMode::Acceleration:
      r->acceleration += force;
      r->angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      r->impulse += force;
      r->angularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      r->velocityChange += force;
      r->angularVelocityChange += torque;
      break;
  }
  r->hasForces = true;
}

// Stores a target for the next step; a later call before then replaces it. Position and rotation
// are separate, so either pointer may be null and that half stays as it was.
void PhysicsWorld::MoveKinematic(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
  BodyRecord* r = BodyOf(body);
  if (r == nullptr) {
    return;
  }
  if (position != nullptr) {
    r->hasMovePosition = true;
    r->movePosition = *position;
  }
  if (rotation != nullptr) {
    r->hasMoveRotation = true;
    r->moveRotation = *rotation;
  }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) {
  const BodyRecord* r = BodyOf(body);
  // A body without a backend object yet counts as awake.
  return r != nullptr && !r->handle.IsNull() && m_backend->IsSleeping(r->handle);
}

void PhysicsWorld::Sleep(Rigidbody& body) {
  Flush();
  BodyRecord* r = BodyOf(body);
  if (r != nullptr && !r->handle.IsNull()) {
    m_backend->Sleep(r->handle);
  }
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
  BodyRecord* r = BodyOf(body);
  if (r != nullptr && !r->handle.IsNull()) {
    m_backend->WakeUp(r->handle);
  }
}

MassProperties PhysicsWorld::GetMassProperties(const Rigidbody& body) {
  // The stored properties may be out of date until queued shape and mass changes are built.
  Flush();
  const BodyRecord* r = BodyOf(body);
  if (r == nullptr) {
    return MassProperties();
  }
  MassProperties m = r->mass;
  if (body.m_customInertia) {
    m.inertia = body.m_inertiaTensor;
  }
  return m;
}

void PhysicsWorld::GetColliders(const Rigidbody& body, std::vector<Collider*>& colliders) const {
  const BodyRecord* r = BodyOf(body);
  if (r == nullptr) {
    return;
  }
  // Appends to the caller's list without clearing it. Triggers are left out, and changes still
  // queued do not show yet.
  for (uint32_t ci : r->solids) {
    colliders.push_back(m_colliders[ci].collider);
  }
}

// Hands the moves and forces collected since the last step to the backend, turning the forces into
// velocity changes. It runs after the sync, when the objects are built, and before the backend
// steps.
void PhysicsWorld::ApplyQueued(float deltaTime) {
  for (BodyRecord& b : m_bodies) {
    if (!b.used || b.handle.IsNull()) {
      continue;
    }
    // Reset each step, so WriteBack writes a kinematic body only when it was given a target this
    // time.
    b.moved = false;
    if (b.hasMovePosition || b.hasMoveRotation) {
      const Transform& t = b.body->GetTransform();
      // The half that was not given comes from the current transform.
      Vector3 position = b.hasMovePosition ? b.movePosition : t.GetPosition();
      Quaternion rotation = b.hasMoveRotation ? b.moveRotation : t.GetRotation();
      if (b.body->m_isKinematic) {
        m_backend->MoveKinematic(b.handle, position, rotation);
        b.moved = true;
        // Both halves are stored complete, because WriteBack uses them as the body's new pose.
        b.movePosition = position;
        b.moveRotation = rotation;
      } else {
        // A body that is not kinematic is placed there directly.
        m_backend->SetPose(b.handle, position, rotation);
      }
      b.hasMovePosition = false;
      b.hasMoveRotation = false;
    }
    if (!b.hasForces) {
      continue;
    }
    b.hasForces = false;
    if (!b.body->m_isKinematic) {
      // The floor keeps a zero mass from dividing by zero.
      const float mass = std::max(b.body->m_mass, 1e-7f);
      // Force and acceleration act over the step, impulse and velocity change at once, and only
      // force and impulse are divided by mass. With mass 2, force 10, a step of 0.02, impulse 4,
      // acceleration 5 and velocity change 1, this is 4.2 / 2 + 0.1 + 1 = 3.2.
      Vector3 dv = (b.force * deltaTime + b.impulse) / mass + b.acceleration * deltaTime + b.velocityChange;
      // Angular: the inverse inertia tensor in world axes, R diag(1/I) R^T.
      Vector3 angularMomentum = b.torque * deltaTime + b.angularImpulse;
      Vector3 dw = b.angularAcceleration * deltaTime + b.angularVelocityChange;
      if (angularMomentum.SqrMagnitude() > 0.0f) {
        Vector3 inertia = b.body->m_customInertia ? b.body->m_inertiaTensor : b.mass.inertia;
        Quaternion axes = b.body->GetTransform().GetRotation() * b.mass.inertiaRotation;
        // Into the principal axes, where the tensor is diagonal and inverting it is one division
        // per axis; the result is then turned back to world axes.
        Vector3 local = Quaternion::Inverse(axes) * angularMomentum;
        local = Vector3(local.x / inertia.x, local.y / inertia.y, local.z / inertia.z);
        dw += axes * local;
      }
      PhysicsBodyParams p = BodyParamsOf(b);
      // A frozen axis takes no velocity from forces.
      dv = Vector3::Scale(dv, p.linearFactor);
      dw = Vector3::Scale(dw, p.angularFactor);
      m_backend->SetVelocity(b.handle, m_backend->GetVelocity(b.handle) + dv);
      m_backend->SetAngularVelocity(b.handle, m_backend->GetAngularVelocity(b.handle) + dw);
      m_backend->WakeUp(b.handle);
    }
    // Cleared for kinematic bodies too, so old forces do not act once the body becomes dynamic.
    b.force = b.acceleration = b.impulse = b.velocityChange = Vector3();
    b.torque = b.angularAcceleration = b.angularImpulse = b.angularVelocityChange = Vector3();
  }
}

void PhysicsWorld::SortWriteOrder() {
  m_writeOrder.clear();
  for (uint32_t i = 0; i < m_bodies.size(); ++i) {
    if (m_bodies[i].used) {
      m_writeOrder.push_back(i);
      // Depth must be fresh before the sort below compares it.
      UpdateLineage(m_bodies[i]);
    }
  }
  std::sort(m_writeOrder.begin(), m_writeOrder.end(), [this](uint32_t a, uint32_t b) {
    const BodyRecord& x = m_bodies[a];
    const BodyRecord& y = m_bodies[b];
    // Parents come before their children, and equal depths follow creation order. Depths 0, 1, 0
    // with numbers 8, 2, 3 are written as 3, 8, 2.
    return x.depth != y.depth ? x.depth < y.depth : x.seq < y.seq;
  });
  m_orderDirty = false;
}

// Refreshes what WriteBack needs to know about a body's ancestors. The parent body is looked for
// on the direct parent only, while the scale check goes all the way to the root.
void PhysicsWorld::UpdateLineage(BodyRecord& b) {
  const Transform& t = b.body->GetTransform();
  b.depth = WorldDepthOf(t);
  b.parentBody = kWorldNone;
  b.unitScaleAbove = true;
  if (const Transform* parent = t.GetParent()) {
    for (Component* c : parent->GetGameObject().GetComponents()) {
      auto* body = dynamic_cast<Rigidbody*>(c);
      if (body != nullptr && body->m_physicsSlot != 0) {
        b.parentBody = body->m_physicsSlot - 1;
        break;
      }
    }
  }
  for (const Transform* p = t.GetParent(); p != nullptr; p = p->GetParent()) {
    Vector3 s = p->GetLocalScale();
    // One ancestor with any other scale is enough to rule out the shortcut in WriteBack, which
    // uses only rotation and translation.
    if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) {
      b.unitScaleAbove = false;
      break;
    }
  }
}

// Copies the simulated poses to the transforms, parents first, and records the new change stamps
// so that the next sync does not see these writes as moves by game code.
void PhysicsWorld::WriteBack() {
  if (m_orderDirty) {
    SortWriteOrder();
  }
  // Comparing `writtenStep` with this count tells whether a parent was written in this pass, with
  // no flags to reset.
  ++m_stepCount;
  for (uint32_t bi : m_writeOrder) {
    BodyRecord& b = m_bodies[bi];
    if (!b.used || b.handle.IsNull()) {
      continue;
    }
    const bool parentWritten =
        b.parentBody != kWorldNone && m_bodies[b.parentBody].writtenStep == m_stepCount;
    Vector3 position;
    Quaternion rotation;
    if (b.kinematic) {
      // The target of a kinematic body is already known, so it is not read back; without one, its
      // transform stays as it is.
      if (!b.moved) {
        continue;
      }
      position = b.movePosition;
      rotation = b.moveRotation;
    } else {
      bool sleeping = m_backend->IsSleeping(b.handle);
      // A sleeping body is written once, and again whenever its parent moved it.
      if (sleeping && b.asleep && !parentWritten) {
        continue;
      }
      b.asleep = sleeping;
      m_backend->GetPose(b.handle, position, rotation);
    }
    Transform& t = *b.transform;
    const Transform* parent = t.GetParent();
    if (parent != nullptr && b.unitScaleAbove) {
      // The parent's new pose is known already (it was written first) or unchanged: work out
      // the local pose directly instead of inverting the parent's matrix.
      Vector3 parentPosition = parentWritten ? m_bodies[b.parentBody].newPosition : parent->GetPosition();
      Quaternion parentRotation = parentWritten ? m_bodies[b.parentBody].newRotation : parent->GetRotation();
      Quaternion inverse = Quaternion::Inverse(parentRotation);
      // With unit scale above, the local pose is the world pose seen from the parent. A parent at
      // (5, 0, 0) without rotation and a body at (5, 2, 0) give (0, 2, 0).
      t.SetLocalPositionAndRotation(inverse * (position - parentPosition), inverse * rotation);
    } else {
      t.SetPositionAndRotation(position, rotation);
    }
    b.newPosition = position;
    b.newRotation = rotation;
    b.writtenStep = m_stepCount;
    // The simulation moved these itself: no teleport at the next step.
    b.stamp = t.GetChangeStamp();
    for (uint32_t ci : b.solids) {
      // The colliders moved along with the body, so their stamps are refreshed too; otherwise the
      // next sync would check each of them again.
      m_colliders[ci].stamp = m_colliders[ci].transform->GetChangeStamp();
    }
    for (uint32_t ci : b.triggers) {
      m_colliders[ci].stamp = m_colliders[ci].transform->GetChangeStamp();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::OnPhysicsStep(float deltaTime) {
  // Comes first, so that forces and moves meet finished objects and the backend steps the scene as
  // game code left it.
  SyncScene();
  ApplyQueued(deltaTime);
  if (m_bodyCount == 0 && m_colliderCount == 0) {
    m_lastStepSeconds = 0.0;
    return;  // an empty world costs nothing
  }
  const auto stepStart = std::chrono::steady_clock::now();
  m_backend->Step(deltaTime, m_result);
  // Times the backend's step alone, without the sync, the write-back or the contact handling.
  m_lastStepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
  WriteBack();
  for (PhysicsJointId broken : m_result.brokenJoints) {
    for (JointRecord& j : m_joints) {
      // Ids carry a generation, so a reused slot cannot match by accident. The `broken` flag keeps
      // the component from being destroyed twice and stops the flush from rebuilding the joint.
      if (j.used && j.handle == broken && !j.broken) {
        j.broken = true;
        Destroy(j.joint);
      }
    }
  }
  ProcessContacts();
}

}  // namespace engine
