#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/PhysicsSlotTable.h"
#include "engine/physics/bullet/BulletBoxBoxAlgorithm.h"
#include "engine/physics/bullet/BulletCapsuleBoxAlgorithm.h"

namespace engine {

class BulletConstraintSolver;
class BulletDynamicsWorld;
class BulletDistanceConstraint;

/// The physics backend on Bullet 3. One discrete dynamics world, made when the first object
/// arrives, stepped exactly once per Step with no sub-steps or interpolation.
///
/// - Bodies are btRigidBody objects whose Bullet frame is the centre of mass with the inertia
///   axes; a body with one shape placed exactly there uses the shape itself, otherwise a
///   compound. Static colliders and triggers are plain collision objects with one shape.
/// - Friction and bounciness are combined per contact point by the engine's rules in a
///   contact-added callback (Bullet itself multiplies), and contacts approaching slower than the
///   bounce threshold get no bounce there. Objects whose surfaces are all the default skip the
///   callback: each has friction sqrt(0.6), so Bullet's product is the default 0.6.
/// - Pairs are filtered by layer bits, owner and whether they can matter: a moving body, or a
///   trigger with a body on one side. Joined bodies do not meet unless the joint allows it.
/// - Velocities at the start of each step are recorded in a pre-tick callback, before the solver.
class BulletPhysicsBackend final : public IPhysicsBackend {
 public:
  BulletPhysicsBackend();
  ~BulletPhysicsBackend() override;

  void SetGravity(const Vector3& gravity) override;
  void SetSolverIterations(int iterations) override;
  void SetBounceThreshold(float speed) override;
  void SetSolverSettings(const PhysicsSolverSettings& settings) override;

  PhysicsObjectId CreateObject(const PhysicsObjectDesc& desc) override;
  void RebuildObject(PhysicsObjectId object, const PhysicsObjectDesc& desc) override;
  void DestroyObject(PhysicsObjectId object) override;
  void SetBodyParams(PhysicsObjectId body, const PhysicsBodyParams& params) override;

  void SetPose(PhysicsObjectId object, const Vector3& position, const Quaternion& rotation) override;
  void MoveKinematic(PhysicsObjectId body, const Vector3& position, const Quaternion& rotation) override;
  void GetPose(PhysicsObjectId object, Vector3& position, Quaternion& rotation) const override;
  Vector3 GetVelocity(PhysicsObjectId body) const override;
  Vector3 GetAngularVelocity(PhysicsObjectId body) const override;
  void SetVelocity(PhysicsObjectId body, const Vector3& velocity) override;
  void SetAngularVelocity(PhysicsObjectId body, const Vector3& angularVelocity) override;
  Vector3 GetPreStepVelocity(PhysicsObjectId body) const override;
  bool IsSleeping(PhysicsObjectId body) const override;
  void Sleep(PhysicsObjectId body) override;
  void WakeUp(PhysicsObjectId body) override;

  PhysicsJointId CreateJoint(const PhysicsJointDesc& desc) override;
  void UpdateJoint(PhysicsJointId joint, const PhysicsJointDesc& desc) override;
  void DestroyJoint(PhysicsJointId joint) override;

  void Step(float deltaTime, PhysicsStepResult& result) override;

  void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
               const PhysicsQueryFilter& filter, std::vector<PhysicsHit>& hits) override;
  void Sweep(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
             const Vector3& direction, float maxDistance, const PhysicsQueryFilter& filter,
             std::vector<PhysicsHit>& hits) override;
  void Overlap(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
               const PhysicsQueryFilter& filter, std::vector<PhysicsHit>& hits) override;

  /// One backend object, reachable from its Bullet collision object's user pointer.
  struct Object {
    PhysicsObjectId handle;
    bool isBody = false;
    PhysicsBodyType type = PhysicsBodyType::Static;
    bool trigger = false;
    /// Moves with a body (a rigid body, or a trigger riding on one).
    bool hasBody = false;
    uint32_t owner = 0;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    std::vector<std::vector<btScalar>> meshVertices;
    std::vector<std::vector<int>> meshIndices;
    /// The Bullet frame in the object's frame (centre of mass for bodies), and its inverse.
    btTransform frame = btTransform::getIdentity();
    btTransform frameInverse = btTransform::getIdentity();
    std::vector<uint32_t> keys;
    std::vector<PhysicsSurface> surfaces;
    PhysicsObjectId attachedTo;
    btTransform attachPose = btTransform::getIdentity();
    std::vector<PhysicsObjectId> riders;
    std::vector<PhysicsJointId> joints;
    /// Place in the backend's body lists (bodies only).
    uint32_t bodySlot = 0;
    /// A surface differs from the default: the contact callback combines this object's.
    bool customSurface = false;
    PhysicsObjectDesc desc;

    btRigidBody* Body() const { return isBody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    uint32_t KeyOf(int childIndex) const;
    const PhysicsSurface& SurfaceOf(int childIndex) const;
  };

 private:
  struct Joint {
    PhysicsJointId id;
    PhysicsJointDesc desc;
    std::unique_ptr<btTypedConstraint> constraint;
    std::unique_ptr<btJointFeedback> feedback;
    bool inWorld = false;
    bool broken = false;
  };

  void EnsureWorld();
  /// Hands the solver settings to the solver, the world and the contact routines.
  void ApplySolverSettings();
  /// Hands the joint's solver iteration count to its constraint.
  void ApplyJointIterations(Joint& joint);
  /// The object or joint an id names; null for a stale or null id.
  Object* Find(PhysicsObjectId id);
  const Object* Find(PhysicsObjectId id) const;
  Joint* FindJoint(PhysicsJointId id);
  /// The rigid body of a dynamic object; null for anything else.
  btRigidBody* DynamicBody(PhysicsObjectId id);
  void Build(Object& object, const PhysicsObjectDesc& desc, bool keepMotion);
  void RemoveFromWorld(Object& object);
  /// Wakes the sleeping bodies whose bounds come near the object's.
  void WakeBodiesAround(const btCollisionObject& object);
  void ApplyBodyParams(Object& object, const PhysicsBodyParams& params);
  std::unique_ptr<btCollisionShape> MakeShape(Object& owner, const PhysicsShape& shape);
  btTransform WorldFrameOf(const Object& object, const Vector3& position, const Quaternion& rotation) const;
  void UpdateRiders(Object& body);
  void UpdateAllRiders();
  void AttachJoint(Joint& joint);
  void DetachJoint(Joint& joint);
  void ApplyJointAxes(Joint& joint);
  void CollectContacts(PhysicsStepResult& result);
  void CollectBrokenJoints(float deltaTime, PhysicsStepResult& result);
  void OnPreTick();
  static void PreTickCallback(btDynamicsWorld* world, btScalar timeStep);
  /// Extent of everything in the world, to keep infinite rays finite.
  float RayLimit(const btVector3& origin) const;

  std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
  /// Capsule-box and box-box contacts; they outlive the dispatcher that calls them.
  BulletCapsuleBoxAlgorithm::CreateFunc m_capsuleBox;
  BulletBoxBoxAlgorithm::CreateFunc m_boxBox;
  std::unique_ptr<btCollisionDispatcher> m_dispatcher;
  std::unique_ptr<btDbvtBroadphase> m_broadphase;
  std::unique_ptr<BulletConstraintSolver> m_solver;
  std::unique_ptr<btOverlapFilterCallback> m_pairFilter;
  std::unique_ptr<BulletDynamicsWorld> m_world;

  PhysicsSlotTable<PhysicsObjectId> m_objectSlots;
  std::vector<std::unique_ptr<Object>> m_objects;  // by slot
  /// Bodies in the order they were made (for deterministic walks).
  std::vector<PhysicsObjectId> m_bodies;
  std::vector<btRigidBody*> m_bodyObjects;
  std::vector<btVector3> m_preStepVelocities;
  std::vector<PhysicsObjectId> m_riders;
  PhysicsSlotTable<PhysicsJointId> m_jointSlots;
  std::vector<Joint> m_joints;  // by slot

  btVector3 m_gravity = btVector3(0, -9.81f, 0);
  int m_iterations = 6;
  float m_bounceThreshold = 2.0f;
  PhysicsSolverSettings m_solverSettings;
};

}  // namespace engine
