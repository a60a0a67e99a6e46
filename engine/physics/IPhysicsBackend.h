#pragma once

#include <vector>

#include "engine/physics/PhysicsBackendTypes.h"

namespace engine {

/// The simulation under the physics layer. The layer (PhysicsWorld) owns the scene's view of
/// physics; a backend owns the bodies, shapes and joints, steps them and answers queries. Objects
/// and joints are named by ids of their own types (PhysicsObjectId, PhysicsJointId) that address
/// nothing once destroyed: a call through a stale or null id does nothing, and getters answer
/// zero, false or leave their outputs as they were. Poses are of each object's own frame (the
/// transform's origin and rotation), not of the centre of mass. Main thread only.
class IPhysicsBackend {
 public:
  virtual ~IPhysicsBackend() = default;

  virtual void SetGravity(const Vector3& gravity) = 0;
  /// Solver settings: iterations per step and the speed below which contacts do not bounce.
  virtual void SetSolverIterations(int iterations) = 0;
  virtual void SetBounceThreshold(float speed) = 0;
  /// What the solver does beyond its iterations; best set before the first object is made
  /// (pairs already near each other keep how their contacts were found).
  virtual void SetSolverSettings(const PhysicsSolverSettings& settings) = 0;

  virtual PhysicsObjectId CreateObject(const PhysicsObjectDesc& desc) = 0;
  /// Replaces an object's type, shapes, filter and properties, keeping its handle and its joints.
  /// The object stays of the same kind (body or not).
  virtual void RebuildObject(PhysicsObjectId object, const PhysicsObjectDesc& desc) = 0;
  /// Destroys an object; joints still using it are removed first.
  virtual void DestroyObject(PhysicsObjectId object) = 0;
  virtual void SetBodyParams(PhysicsObjectId body, const PhysicsBodyParams& params) = 0;

  /// Puts an object at a pose at once (no velocity from the move).
  virtual void SetPose(PhysicsObjectId object, const Vector3& position, const Quaternion& rotation) = 0;
  /// A kinematic body reaches this pose at the end of the next step, moving at the speed that
  /// takes it there, and pushes what it meets on the way.
  virtual void MoveKinematic(PhysicsObjectId body, const Vector3& position, const Quaternion& rotation) = 0;
  virtual void GetPose(PhysicsObjectId object, Vector3& position, Quaternion& rotation) const = 0;
  virtual Vector3 GetVelocity(PhysicsObjectId body) const = 0;
  virtual Vector3 GetAngularVelocity(PhysicsObjectId body) const = 0;
  virtual void SetVelocity(PhysicsObjectId body, const Vector3& velocity) = 0;
  virtual void SetAngularVelocity(PhysicsObjectId body, const Vector3& angularVelocity) = 0;
  /// The velocity the body had at the start of the last step, before the solver changed it.
  virtual Vector3 GetPreStepVelocity(PhysicsObjectId body) const = 0;
  virtual bool IsSleeping(PhysicsObjectId body) const = 0;
  virtual void Sleep(PhysicsObjectId body) = 0;
  virtual void WakeUp(PhysicsObjectId body) = 0;

  virtual PhysicsJointId CreateJoint(const PhysicsJointDesc& desc) = 0;
  /// Changes a joint's axes, limits, drives and break limits (bodies and frames stay).
  virtual void UpdateJoint(PhysicsJointId joint, const PhysicsJointDesc& desc) = 0;
  virtual void DestroyJoint(PhysicsJointId joint) = 0;

  /// Advances the simulation by exactly one step of `deltaTime` seconds and reports the contacts
  /// and broken joints of the step.
  virtual void Step(float deltaTime, PhysicsStepResult& result) = 0;

  /// Every shape the ray meets within `maxDistance` (direction is a unit vector).
  virtual void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                       const PhysicsQueryFilter& filter, std::vector<PhysicsHit>& hits) = 0;
  /// Every shape a box, sphere or capsule meets when swept from its pose along `direction` (unit)
  /// over `maxDistance`; shapes it overlaps at the start are reported at distance 0.
  virtual void Sweep(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
                     const Vector3& direction, float maxDistance, const PhysicsQueryFilter& filter,
                     std::vector<PhysicsHit>& hits) = 0;
  /// Every shape overlapping a box, sphere or capsule at a pose.
  virtual void Overlap(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
                       const PhysicsQueryFilter& filter, std::vector<PhysicsHit>& hits) = 0;
};

}  // namespace engine
