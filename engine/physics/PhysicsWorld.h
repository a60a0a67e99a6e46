#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class Collider;
class Joint;
class ProjectSettings;
class Rigidbody;

/// The engine system that runs physics: it keeps the simulation (an IPhysicsBackend: the program
/// chooses one, Bullet for the game) in step with the scene's Rigidbody, Collider and Joint
/// components and delivers their collision and trigger notifications. Add one to the engine
/// before making physics objects:
/// `engine.AddSystem(std::make_unique<PhysicsWorld>(BulletPhysics::CreateBackend()))`.
/// Components register themselves while active and enabled; game code reaches physics through
/// the components and the Physics class.
///
/// Each physics step (OnPhysicsStep, after the FixedUpdate hooks):
///  1. transforms moved by game code since the last step teleport their bodies and colliders;
///     new, changed and removed components are built into (or taken out of) the simulation;
///  2. kinematic moves and the forces queued since the last step are applied;
///  3. the backend steps once by the step length (nothing happens while the world is empty);
///  4. awake dynamic bodies write their poses to their transforms, parents before children;
///  5. joints that broke are destroyed; contacts of the step are turned into notifications:
///     trigger notifications first, then collision ones, each in the order of the pair's colliders'
///     creation, and within a pair to the earlier collider's side first. Enter, stay and exit are
///     worked out per collider pair from one step to the next.
/// A pair also ends, with an exit to both sides, the moment either collider stops taking part
/// (disabled, deactivated, destroyed), and at the next step when a layer, trigger or kinematic
/// change means it no longer counts. Main thread only.
class PhysicsWorld final : public EngineSystem {
 public:
  /// A world over `backend`; null gives the null backend (nothing moves or collides).
  explicit PhysicsWorld(std::unique_ptr<IPhysicsBackend> backend);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the running engine, or null when there is no engine or it has no world.
  static PhysicsWorld* Find();

  /// Gravity in m/s² (the project's gravity to begin with).
  Vector3 GetGravity() const { return m_gravity; }
  void SetGravity(const Vector3& gravity);
  /// Whether queries asked to UseGlobal report triggers (true to begin with).
  bool GetQueriesHitTriggers() const { return m_queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
  /// Solver iterations per step (6) and the speed below which contacts do not bounce (2 m/s).
  int GetSolverIterations() const { return m_solverIterations; }
  void SetSolverIterations(int iterations);
  float GetBounceThreshold() const { return m_bounceThreshold; }
  void SetBounceThreshold(float speed);
  /// What the solver does beyond its iterations (the game's defaults: see PhysicsSolverSettings).
  /// Set it before making physics objects; pairs already near each other keep how their
  /// contacts were found.
  const PhysicsSolverSettings& GetSolverSettings() const { return m_solverSettings; }
  void SetSolverSettings(const PhysicsSolverSettings& settings);

  void OnPhysicsStep(float deltaTime) override;
  void OnShutdown() override;

  /// Brings the simulation up to date with the scene (moved transforms, new and changed
  /// components) without stepping. Queries do this themselves.
  void SyncTransforms();

  // Queries (through Physics). Hits are sorted by distance, then by collider creation order, one
  // per collider. `direction` need not be a unit vector; a zero direction hits nothing.
  void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  void Sweep(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
             const Vector3& direction, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
             std::vector<RaycastHit>& hits);
  /// Colliders overlapping the shape, in creation order.
  void Overlap(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation, LayerMask mask,
               QueryTriggerInteraction triggers, std::vector<Collider*>& colliders);

  // Registration and state, for the physics components only.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void OnColliderChanged(Collider& collider);
  Rigidbody* AttachedBodyOf(const Collider& collider) const;
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  /// Mass, drag, gravity, freezes, detection mode or maximum angular speed changed.
  void OnBodyParamsChanged(Rigidbody& body);
  /// Kinematic switch, centre of mass or inertia changed: the body is rebuilt.
  void OnBodyRebuild(Rigidbody& body);
  /// The body's solver iterations changed: its joints are updated.
  void OnBodySolverIterationsChanged(Rigidbody& body);
  Vector3 GetVelocity(const Rigidbody& body);
  Vector3 GetAngularVelocity(const Rigidbody& body);
  void SetVelocity(Rigidbody& body, const Vector3& velocity);
  void SetAngularVelocity(Rigidbody& body, const Vector3& angularVelocity);
  /// Queues a force and a torque in `mode` for the next step.
  void AddForce(Rigidbody& body, const Vector3& force, const Vector3& torque, int mode);
  void MoveKinematic(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
  bool IsSleeping(const Rigidbody& body);
  void Sleep(Rigidbody& body);
  void WakeUp(Rigidbody& body);
  /// Centre of mass and inertia as the simulation uses them.
  MassProperties GetMassProperties(const Rigidbody& body);
  /// The body's solid colliders.
  void GetColliders(const Rigidbody& body, std::vector<Collider*>& colliders) const;
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  /// Motions, limits or drives changed (`rebuild`: bodies or anchors changed).
  void OnJointChanged(Joint& joint, bool rebuild);

  size_t GetBodyCount() const { return m_bodyCount; }
  size_t GetColliderCount() const { return m_colliderCount; }
  size_t GetJointCount() const { return m_jointCount; }
  /// Wall-clock seconds the backend took for the last step (0 before one, and for a step of an
  /// empty world); for the debug overlay, never for anything the game decides.
  double GetLastStepSeconds() const { return m_lastStepSeconds; }
  IPhysicsBackend& GetBackend() { return *m_backend; }

 private:
  struct BodyRecord;
  struct ColliderRecord;
  struct JointRecord;
  struct PairState;
  struct StepContact;
  struct PairEvent;

  void AdoptExisting();
  void Flush();
  void FlushOnce();
  void SyncScene();
  void ResolveAttachment(uint32_t colliderIndex);
  int FindBodyFor(const Collider& collider) const;
  void BuildBody(uint32_t bodyIndex);
  void BuildColliderObject(uint32_t colliderIndex);
  void BuildJoint(uint32_t jointIndex);
  void DestroyJointObject(uint32_t jointIndex);
  /// Marks a record to be built (or, without `rebuild`, its parameters or axes sent again) at
  /// the next flush, which then looks at queued records only.
  void QueueCollider(uint32_t index);
  void QueueBody(uint32_t index, bool rebuild);
  void QueueJoint(uint32_t index, bool rebuild);
  bool DescribeInBody(uint32_t colliderIndex, PhysicsShape& shape, Vector3& relativePosition,
                      Quaternion& relativeRotation) const;
  PhysicsBodyParams BodyParamsOf(const BodyRecord& record) const;
  void MarkBodyDirty(int bodyIndex);
  void MarkJointsOf(int bodyIndex);
  /// The larger solver iteration count of the joint's two bodies.
  int JointSolverIterations(const JointRecord& joint) const;
  void ApplyQueued(float deltaTime);
  void WriteBack();
  void SortWriteOrder();
  void ProcessContacts();
  void EndPairsOf(uint32_t colliderIndex);
  bool PairCounts(const ProjectSettings& project, uint32_t low, uint32_t high, bool trigger) const;
  /// kHookCollision / kHookTrigger when a recipient of the collider's notifications has them.
  uint32_t HooksOf(uint32_t colliderIndex);
  /// Brings a collider's recipients up to date with its objects' components.
  void RefreshRecipients(ColliderRecord& record);
  void UpdateLineage(BodyRecord& body);
  void Deliver(const PairEvent& event);
  void DeliverTrigger(uint32_t self, uint32_t other, int phase);
  void DeliverCollision(uint32_t self, uint32_t other, int phase, const StepContact* contacts, size_t count);
  bool Valid(uint32_t colliderIndex, uint32_t seq) const;
  BodyRecord* BodyOf(const Rigidbody& body);
  const BodyRecord* BodyOf(const Rigidbody& body) const;
  /// A ray (no shape) or a swept shape.
  void Cast(const PhysicsShape* shape, const Vector3& position, const Quaternion& rotation,
            const Vector3& direction, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
            std::vector<RaycastHit>& hits);
  void FilterHits(std::vector<PhysicsHit>& raw, LayerMask mask, bool hitTriggers,
                  std::vector<RaycastHit>& hits);
  bool HitTriggers(QueryTriggerInteraction triggers) const;

  std::unique_ptr<IPhysicsBackend> m_backend;
  std::vector<BodyRecord> m_bodies;
  std::vector<ColliderRecord> m_colliders;
  std::vector<JointRecord> m_joints;
  std::vector<uint32_t> m_freeBodies;
  std::vector<uint32_t> m_freeColliders;
  std::vector<uint32_t> m_freeJoints;
  std::vector<uint32_t> m_dirtyColliders;
  std::vector<uint32_t> m_dirtyBodies;
  std::vector<uint32_t> m_dirtyJoints;
  std::vector<uint32_t> m_addedBodies;
  size_t m_bodyCount = 0;
  size_t m_colliderCount = 0;
  size_t m_jointCount = 0;
  uint32_t m_nextSeq = 0;
  bool m_structureDirty = false;
  bool m_orderDirty = false;
  std::vector<uint32_t> m_writeOrder;
  std::vector<PairState> m_pairs;
  std::vector<PairState> m_nextPairs;
  std::vector<StepContact> m_stepContacts;
  std::vector<PairEvent> m_events;
  PhysicsStepResult m_result;
  std::vector<PhysicsHit> m_rawHits;
  // What one delivery of notifications works with, kept so that delivering allocates nothing:
  // one per nesting level, as a hook may make the world deliver again (an object destroyed in a
  // hook ends its pairs at once).
  struct Delivery {
    std::vector<ObjectId> recipients;
    Collision collision;
  };
  /// Holds the next nesting level's scratch for one delivery, its recipients a copy of
  /// `recipients` (a hook may change the components, and with them the collider's list).
  class DeliveryScope {
   public:
    DeliveryScope(PhysicsWorld& world, const std::vector<ObjectId>& recipients);
    ~DeliveryScope() { --m_world.m_deliveryDepth; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    Delivery& Get() { return *m_delivery; }

   private:
    PhysicsWorld& m_world;
    Delivery* m_delivery = nullptr;
  };
  std::vector<std::unique_ptr<Delivery>> m_deliveries;
  size_t m_deliveryDepth = 0;
  Vector3 m_gravity;
  bool m_queriesHitTriggers = true;
  int m_solverIterations = 6;
  float m_bounceThreshold = 2.0f;
  PhysicsSolverSettings m_solverSettings;
  bool m_adopted = false;
  bool m_flushing = false;
  uint64_t m_stepCount = 0;
  double m_lastStepSeconds = 0.0;
  bool m_shutDown = false;
};

}  // namespace engine
