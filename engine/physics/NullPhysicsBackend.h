/*
 * Declares a physics backend that stores object state but simulates nothing. Object calls work on
 * a table of entries through Find, while settings, body parameters and joint updates have empty
 * bodies. Joints get just a number, and queries return without adding hits.
 */
#pragma once

#include <vector>

#include "engine/physics/IPhysicsBackend.h"

namespace engine {

/// The physics backend of runs without simulation: objects keep the poses and velocities they are
/// given, nothing falls, nothing touches, queries hit nothing and steps report no contacts.
/// Handles work as in a real backend, so the layer above runs unchanged.
class NullPhysicsBackend : public IPhysicsBackend {
 public:
  void SetGravity(const Vector3&) override {}
  void SetSolverIterations(int) override {}
  void SetBounceThreshold(float) override {}

  PhysicsHandle CreateObject(const PhysicsObjectDesc& desc) override;
  void RebuildObject(PhysicsHandle object, const PhysicsObjectDesc& desc) override;
  void DestroyObject(PhysicsHandle object) override;
  // Parameters are dropped, as nothing here would read them back.
  void SetBodyParams(PhysicsHandle, const PhysicsBodyParams&) override {}

  void SetPose(PhysicsHandle object, const Vector3& position, const Quaternion& rotation) override;
  void MoveKinematic(PhysicsHandle body, const Vector3& position, const Quaternion& rotation) override;
  void GetPose(PhysicsHandle object, Vector3& position, Quaternion& rotation) const override;
  Vector3 GetVelocity(PhysicsHandle body) const override;
  Vector3 GetAngularVelocity(PhysicsHandle body) const override;
  void SetVelocity(PhysicsHandle body, const Vector3& velocity) override;
  void SetAngularVelocity(PhysicsHandle body, const Vector3& angularVelocity) override;
  // Steps change no velocity, so the one before the step is the current one.
  Vector3 GetPreStepVelocity(PhysicsHandle body) const override { return GetVelocity(body); }
  bool IsSleeping(PhysicsHandle body) const override;
  void Sleep(PhysicsHandle body) override;
  void WakeUp(PhysicsHandle body) override;

  PhysicsHandle CreateJoint(const PhysicsJointDesc& desc) override;
  void UpdateJoint(PhysicsHandle, const PhysicsJointDesc&) override {}
  void DestroyJoint(PhysicsHandle joint) override;

  void Step(float deltaTime, PhysicsStepResult& result) override;

  // The three queries leave the hit list as it came in and do not clear it, so earlier contents
  // remain.
  void Raycast(const Vector3&, const Vector3&, float, const PhysicsQueryFilter&,
               std::vector<PhysicsHit>&) override {}
  void Sweep(const PhysicsShape&, const Vector3&, const Quaternion&, const Vector3&, float,
             const PhysicsQueryFilter&, std::vector<PhysicsHit>&) override {}
  void Overlap(const PhysicsShape&, const Vector3&, const Quaternion&, const PhysicsQueryFilter&,
               std::vector<PhysicsHit>&) override {}

 private:
  // The defaults describe a free slot; DestroyObject assigns them back.
  struct Entry {
    bool used = false;
    bool sleeping = false;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 velocity;
    Vector3 angularVelocity;
  };
  // Null for a handle not in use. The pointer lasts until the table next grows.
  const Entry* Find(PhysicsHandle handle) const;
  Entry* Find(PhysicsHandle handle);

  // Entries are never erased, since that would shift the handles of later objects.
  std::vector<Entry> m_objects;
  // Handles of the unused slots, taken from the back by CreateObject.
  std::vector<PhysicsHandle> m_freeObjects;
  // Last joint handle given out; destroying a joint does not lower it.
  uint32_t m_jointCount = 0;
};

}  // namespace engine
