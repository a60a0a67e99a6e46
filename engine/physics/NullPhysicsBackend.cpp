/*
 * Keeps a table of objects with their pose, velocity and sleep flag, and hands back what was
 * stored. Handles are table positions plus one, with 0 for none, and freed ones are reused. Calls
 * look the handle up through Find, and an unknown handle is ignored or reads as a zero or false
 * value.
 */
#include "engine/physics/NullPhysicsBackend.h"

namespace engine {

// Rejects 0, handles past the table and slots that were destroyed; handle 1 maps to m_objects[0].
const NullPhysicsBackend::Entry* NullPhysicsBackend::Find(PhysicsHandle handle) const {
  if (handle == 0 || handle > m_objects.size() || !m_objects[handle - 1].used) {
    return nullptr;
  }
  return &m_objects[handle - 1];
}

NullPhysicsBackend::Entry* NullPhysicsBackend::Find(PhysicsHandle handle) {
  return const_cast<Entry*>(static_cast<const NullPhysicsBackend*>(this)->Find(handle));
}

PhysicsHandle NullPhysicsBackend::CreateObject(const PhysicsObjectDesc& desc) {
  PhysicsHandle handle = 0;
  // The handle freed last is reused first, so a stale handle may come to name a newer object.
  if (!m_freeObjects.empty()) {
    handle = m_freeObjects.back();
    m_freeObjects.pop_back();
  } else {
    // Growing the table can move the entries, so no pointer from Find may be kept across this
    // call.
    m_objects.emplace_back();
    handle = static_cast<PhysicsHandle>(m_objects.size());
  }
  RebuildObject(handle, desc);
  return handle;
}

void NullPhysicsBackend::RebuildObject(PhysicsHandle object, const PhysicsObjectDesc& desc) {
  // Find would fail here for a new object, because `used` is set only below. The sleep flag is not
  // reset, so a rebuilt object stays asleep.
  if (object == 0 || object > m_objects.size()) {
    return;
  }
  Entry& e = m_objects[object - 1];
  e.used = true;
  e.position = desc.position;
  e.rotation = desc.rotation;
  e.velocity = desc.velocity;
  e.angularVelocity = desc.angularVelocity;
}

void NullPhysicsBackend::DestroyObject(PhysicsHandle object) {
  if (Entry* e = Find(object)) {
    *e = Entry();
    // The reset clears `used`, so a second destroy finds nothing and the handle is not listed
    // twice.
    m_freeObjects.push_back(object);
  }
}

void NullPhysicsBackend::SetPose(PhysicsHandle object, const Vector3& position, const Quaternion& rotation) {
  if (Entry* e = Find(object)) {
    e->position = position;
    e->rotation = rotation;
  }
}

void NullPhysicsBackend::MoveKinematic(PhysicsHandle body, const Vector3& position,
                                       const Quaternion& rotation) {
  SetPose(body, position, rotation);
}

// For an unknown handle the caller's position and rotation keep their old values.
void NullPhysicsBackend::GetPose(PhysicsHandle object, Vector3& position, Quaternion& rotation) const {
  if (const Entry* e = Find(object)) {
    position = e->position;
    rotation = e->rotation;
  }
}

Vector3 NullPhysicsBackend::GetVelocity(PhysicsHandle body) const {
  const Entry* e = Find(body);
  return e != nullptr ? e->velocity : Vector3();
}

Vector3 NullPhysicsBackend::GetAngularVelocity(PhysicsHandle body) const {
  const Entry* e = Find(body);
  return e != nullptr ? e->angularVelocity : Vector3();
}

void NullPhysicsBackend::SetVelocity(PhysicsHandle body, const Vector3& velocity) {
  if (Entry* e = Find(body)) {
    e->velocity = velocity;
  }
}

void NullPhysicsBackend::SetAngularVelocity(PhysicsHandle body, const Vector3& angularVelocity) {
  if (Entry* e = Find(body)) {
    e->angularVelocity = angularVelocity;
  }
}

bool NullPhysicsBackend::IsSleeping(PhysicsHandle body) const {
  const Entry* e = Find(body);
  return e != nullptr && e->sleeping;
}

void NullPhysicsBackend::Sleep(PhysicsHandle body) {
  if (Entry* e = Find(body)) {
    e->sleeping = true;
  }
}

void NullPhysicsBackend::WakeUp(PhysicsHandle body) {
  if (Entry* e = Find(body)) {
    e->sleeping = false;
  }
}

PhysicsHandle NullPhysicsBackend::CreateJoint(const PhysicsJointDesc&) {
  // Joints have no record; counting up from 1 keeps the handle nonzero and distinct until the
  // counter wraps.
  return ++m_jointCount;
}

void NullPhysicsBackend::DestroyJoint(PhysicsHandle) {}

void NullPhysicsBackend::Step(float, PhysicsStepResult& result) {
  // Clearing drops whatever the caller's result held from an earlier step.
  result.Clear();
}

}  // namespace engine
