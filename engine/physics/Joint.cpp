/*
 * Holds the joint settings shared by the concrete joints and keeps the physics world informed of
 * them. Each setter stores its value and then calls NotifyChanged, which passes the change on
 * while the joint has a slot in the world. Enabling adds the joint to the world and disabling
 * removes it.
 */
#include "engine/physics/Joint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PF_DEFINE_COMPONENT(Joint) {
  type.Field("m_connectedBody", &Joint::m_connectedBody);
  type.Field("m_anchor", &Joint::m_anchor);
  type.Field("m_connectedAnchor", &Joint::m_connectedAnchor);
  type.Field("m_autoConfigureConnectedAnchor", &Joint::m_autoConfigureConnectedAnchor);
  type.Field("m_axis", &Joint::m_axis);
  type.Field("m_enableCollision", &Joint::m_enableCollision);
  type.Field("m_breakForce", &Joint::m_breakForce);
  type.Field("m_breakTorque", &Joint::m_breakTorque);
}

Rigidbody* Joint::GetConnectedBody() const {
  return m_connectedBody.Get();
}

// Null is a valid body and ties the joint to the world.
void Joint::SetConnectedBody(Rigidbody* body) {
  m_connectedBody = body;
  NotifyChanged(true);
}

void Joint::SetAnchor(const Vector3& anchor) {
  m_anchor = anchor;
  NotifyChanged(true);
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  m_connectedAnchor = anchor;
  NotifyChanged(true);
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  m_autoConfigureConnectedAnchor = automatic;
  NotifyChanged(true);
}

void Joint::SetAxis(const Vector3& axis) {
  m_axis = axis;
  NotifyChanged(true);
}

// Collision and break settings leave bodies and frames as they are, so they pass false and ask for
// no rebuild.
void Joint::SetEnableCollision(bool enable) {
  m_enableCollision = enable;
  NotifyChanged(false);
}

void Joint::SetBreakForce(float force) {
  m_breakForce = force;
  NotifyChanged(false);
}

void Joint::SetBreakTorque(float torque) {
  m_breakTorque = torque;
  NotifyChanged(false);
}

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->AddJoint(*this);
  }
}

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->RemoveJoint(*this);
  }
}

void Joint::NotifyChanged(bool rebuild) {
  // Slot 0 means the world holds no record of this joint, so values set before it takes part are
  // just stored.
  if (m_physicsSlot == 0) {
    return;
  }
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->OnJointChanged(*this, rebuild);
  }
}

}  // namespace engine
