/*
 * Declares a backend that answers the whole physics interface without simulating. Objects and
 * joints each get ids from their own slot table, and object state sits in an array indexed by
 * slot. Settings, body parameters and joint updates are accepted and dropped, because no step ever
 * reads them.
 */
#pragma once

#include <vector>

#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/PhysicsSlotTable.h"

namespace engine {

/// The physics backend of runs without simulation: objects keep the poses and velocities they are
/// given, nothing falls, nothing touches, queries hit nothing and steps report no contacts.
/// Ids work as in a real backend (stale ones address nothing), so the layer above runs unchanged.
class NullPhysicsBackend : public IPhysicsBackend {
 public:
  void SetGravity(const Vector3&) override {}
  void SetSolverIterations(int) override {}
  void SetBounceThreshold(float) override {}
  void SetSolverSettings(const PhysicsSolverSettings&) override {}

  PhysicsObjectId CreateObject(const PhysicsObjectDesc& desc) override;
  void RebuildObject(PhysicsObjectId object, const PhysicsObjectDesc& desc) override;
  void DestroyObject(PhysicsObjectId object) override;
  void SetBodyParams(PhysicsObjectId, const PhysicsBodyParams&) override {}

  void SetPose(PhysicsObjectId object, const Vector3& position, const Quaternion& rotation) override;
  void MoveKinematic(PhysicsObjectId body, const Vector3& position, const Quaternion& rotation) override;
  void GetPose(PhysicsObjectId object, Vector3& position, Quaternion& rotation) const override;
  Vector3 GetVelocity(PhysicsObjectId body) const override;
  Vector3 GetAngularVelocity(PhysicsObjectId body) const override;
  void SetVelocity(PhysicsObjectId body, const Vector3& velocity) override;
  void SetAngularVelocity(PhysicsObjectId body, const Vector3& angularVelocity) override;
  // A step never alters a velocity here, so the value before the step is the current one.
  Vector3 GetPreStepVelocity(PhysicsObjectId body) const override { return GetVelocity(body); }
  bool IsSleeping(PhysicsObjectId body) const override;
  void Sleep(PhysicsObjectId body) override;
  void WakeUp(PhysicsObjectId body) override;

  PhysicsJointId CreateJoint(const PhysicsJointDesc& desc) override;
  void UpdateJoint(PhysicsJointId, const PhysicsJointDesc&) override {}
  void DestroyJoint(PhysicsJointId joint) override;

  void Step(float deltaTime, PhysicsStepResult& result) override;

  // The three queries leave the output vector untouched, so hits already in it stay there.
  void Raycast(const Vector3&, const Vector3&, float, const PhysicsQueryFilter&,
               std::vector<PhysicsHit>&) override {}
  void Sweep(const PhysicsShape&, const Vector3&, const Quaternion&, const Vector3&, float,
             const PhysicsQueryFilter&, std::vector<PhysicsHit>&) override {}
  void Overlap(const PhysicsShape&, const Vector3&, const Quaternion&, const PhysicsQueryFilter&,
               std::vector<PhysicsHit>&) override {}

 private:
  // What is remembered of one object. Shapes, mass and layers are not kept, as nothing here would
  // use them.
  struct Entry {
    bool sleeping = false;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 velocity;
    Vector3 angularVelocity;
  };
  // Returns null for a null or stale id. The pointer is good only until CreateObject grows the
  // array.
  const Entry* Find(PhysicsObjectId id) const;
  Entry* Find(PhysicsObjectId id);

  // Its size sets that of m_objects, so the two must change together.
  PhysicsSlotTable<PhysicsObjectId> m_objectSlots;
  std::vector<Entry> m_objects;  // by slot
  // Joints have no state, only ids that can go stale.
  PhysicsSlotTable<PhysicsJointId> m_jointSlots;
};

}  // namespace engine
