#include "engine/physics/NullPhysicsBackend.h"

namespace engine {

const NullPhysicsBackend::Entry* NullPhysicsBackend::Find(PhysicsObjectId id) const {
  // The id is checked before it is turned into an index; SlotOf alone would accept a null or stale
  // id.
  return m_objectSlots.Valid(id) ? &m_objects[m_objectSlots.SlotOf(id)] : nullptr;
}

NullPhysicsBackend::Entry* NullPhysicsBackend::Find(PhysicsObjectId id) {
  // Shares the lookup above. Casting const away is sound because this overload runs only on a
  // non-const backend.
  return const_cast<Entry*>(static_cast<const NullPhysicsBackend*>(this)->Find(id));
}

PhysicsObjectId NullPhysicsBackend::CreateObject(const PhysicsObjectDesc& desc) {
  const PhysicsObjectId id = m_objectSlots.Allocate();
  // Grows only when Allocate made a new slot; a reused slot already has its entry.
  m_objects.resize(m_objectSlots.Size());
  m_objects[m_objectSlots.SlotOf(id)] = Entry();
  RebuildObject(id, desc);
  return id;
}

// Copies pose and velocities only; the sleeping flag stays as it was.
void NullPhysicsBackend::RebuildObject(PhysicsObjectId object, const PhysicsObjectDesc& desc) {
  if (Entry* e = Find(object)) {
    e->position = desc.position;
    e->rotation = desc.rotation;
    e->velocity = desc.velocity;
    e->angularVelocity = desc.angularVelocity;
  }
}

void NullPhysicsBackend::DestroyObject(PhysicsObjectId object) {
  if (Entry* e = Find(object)) {
    *e = Entry();
    // Released last, since Find no longer accepts the id afterwards.
    m_objectSlots.Release(object);
  }
}

void NullPhysicsBackend::SetPose(PhysicsObjectId object, const Vector3& position,
                                 const Quaternion& rotation) {
  if (Entry* e = Find(object)) {
    e->position = position;
    e->rotation = rotation;
  }
}

void NullPhysicsBackend::MoveKinematic(PhysicsObjectId body, const Vector3& position,
                                       const Quaternion& rotation) {
  SetPose(body, position, rotation);
}

// With a stale id both outputs keep the caller's values.
void NullPhysicsBackend::GetPose(PhysicsObjectId object, Vector3& position, Quaternion& rotation) const {
  if (const Entry* e = Find(object)) {
    position = e->position;
    rotation = e->rotation;
  }
}

Vector3 NullPhysicsBackend::GetVelocity(PhysicsObjectId body) const {
  const Entry* e = Find(body);
  return e != nullptr ? e->velocity : Vector3();
}

Vector3 NullPhysicsBackend::GetAngularVelocity(PhysicsObjectId body) const {
  const Entry* e = Find(body);
  return e != nullptr ? e->angularVelocity : Vector3();
}

void NullPhysicsBackend::SetVelocity(PhysicsObjectId body, const Vector3& velocity) {
  if (Entry* e = Find(body)) {
    e->velocity = velocity;
  }
}

void NullPhysicsBackend::SetAngularVelocity(PhysicsObjectId body, const Vector3& angularVelocity) {
  if (Entry* e = Find(body)) {
    e->angularVelocity = angularVelocity;
  }
}

bool NullPhysicsBackend::IsSleeping(PhysicsObjectId body) const {
  const Entry* e = Find(body);
  return e != nullptr && e->sleeping;
}

void NullPhysicsBackend::Sleep(PhysicsObjectId body) {
  if (Entry* e = Find(body)) {
    e->sleeping = true;
  }
}

void NullPhysicsBackend::WakeUp(PhysicsObjectId body) {
  if (Entry* e = Find(body)) {
    e->sleeping = false;
  }
}

PhysicsJointId NullPhysicsBackend::CreateJoint(const PhysicsJointDesc&) {
  return m_jointSlots.Allocate();
}

void NullPhysicsBackend::DestroyJoint(PhysicsJointId joint) {
  m_jointSlots.Release(joint);
}

void NullPhysicsBackend::Step(float, PhysicsStepResult& result) {
  // The caller may pass the same result again, so old contents are dropped here.
  result.Clear();
}

}  // namespace engine
