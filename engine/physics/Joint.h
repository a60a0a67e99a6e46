#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsBackendTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

/// Base of the joints. A joint sits on an object with a Rigidbody and ties that body to
/// `m_connectedBody`, or to the world when there is none. Its frame is `m_anchor` (local to the
/// object, scaled) with `m_axis` as its primary (x) axis; the rest pose is the bodies' relative
/// pose when the joint takes part. With `m_autoConfigureConnectedAnchor` the connected anchor is
/// set to where the anchor is at that moment (in the connected body's local space, or the world's).
/// Jointed bodies do not collide with each other unless `m_enableCollision`. A joint whose force
/// or torque exceeds `m_breakForce` / `m_breakTorque` during a step breaks: it stops acting at
/// once and is destroyed. Destroying either body or the joint removes the joint from the
/// simulation first.
class Joint : public Component {
  PF_COMPONENT(Joint, Component)

 public:
  Rigidbody* GetConnectedBody() const;
  /// Re-ties the joint (its rest pose is taken afresh at the next physics step).
  void SetConnectedBody(Rigidbody* body);
  Vector3 GetAnchor() const { return m_anchor; }
  void SetAnchor(const Vector3& anchor);
  Vector3 GetConnectedAnchor() const { return m_connectedAnchor; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool GetAutoConfigureConnectedAnchor() const { return m_autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  Vector3 GetAxis() const { return m_axis; }
  void SetAxis(const Vector3& axis);
  bool GetEnableCollision() const { return m_enableCollision; }
  void SetEnableCollision(bool enable);
  /// Newtons and newton-metres; infinity (the default) never breaks.
  float GetBreakForce() const { return m_breakForce; }
  void SetBreakForce(float force);
  float GetBreakTorque() const { return m_breakTorque; }
  void SetBreakTorque(float torque);

  /// The joint's axes, limits and drives for the simulation (frames and bodies are the world's).
  virtual void DescribeJoint(PhysicsJointDesc& desc) const = 0;
  /// The second axis of the joint frame, local to the object; the first is `m_axis`.
  virtual Vector3 GetFrameSecondaryAxis() const { return Vector3::Up(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Tells physics the joint changed; `rebuild` when bodies or anchors changed.
  void NotifyChanged(bool rebuild);

 private:
  friend class PhysicsWorld;

  Ref<Rigidbody> m_connectedBody;
  Vector3 m_anchor;
  Vector3 m_connectedAnchor;
  bool m_autoConfigureConnectedAnchor = true;
  Vector3 m_axis = Vector3::Right();
  bool m_enableCollision = false;
  float m_breakForce = Mathf::Infinity;
  float m_breakTorque = Mathf::Infinity;
  uint32_t m_physicsSlot = 0;  // the world's record of this joint, 0 while not taking part
};

}  // namespace engine
