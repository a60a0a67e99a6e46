/*
 * Runs the engine's physics objects, joints and queries on a Bullet world that is made when the
 * first object is built. Handles lead through slot tables to Object and Joint records that own
 * their Bullet counterparts; each collision object points back at its record through its user
 * pointer, which is how callbacks, contacts and hits find keys and surfaces. Bullet's transform of
 * an object is its engine pose times `frame`, so poses go in through `frame` and come out through
 * `frameInverse`. A step saves velocities, places riders, lets Bullet solve, then collects
 * contacts and broken joints. Constraints refer to bodies and the world to both, so joints come
 * off before their bodies are rebuilt or destroyed.
 */
#include "engine/physics/bullet/BulletPhysicsBackend.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/mesh/Mesh.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/bullet/BulletConstraintSolver.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletDistanceConstraint.h"
#include "engine/physics/bullet/BulletDynamicsWorld.h"
#include "engine/physics/bullet/BulletJointConstraint.h"

namespace engine {

namespace {

// Error reduction of joint limits and locked axes: Bullet's 0.2 lets chains of bodies sag apart
// over a few steps; 0.8 keeps them together at six solver iterations.
constexpr btScalar kBulletJointErp = 0.8f;
// A body falls asleep once, for Bullet's deactivation time, its centre moves slower than this
// and its turning moves its farthest point slower than this too (m/s): the angular threshold is
// this speed over the body's radius, so a hand trembling by a few degrees a second at rest
// counts as resting as a torso does.
constexpr btScalar kBulletSleepSpeed = 0.15f;
// Radius below which a body is taken to be this small for its angular threshold (metres).
constexpr btScalar kBulletSleepMinRadius = 0.05f;
// How far around an object that appears, moves or goes sleeping bodies are woken (metres).
constexpr btScalar kBulletWakeReach = 0.05f;
// Contact manifolds and collision algorithms Bullet keeps ready before it allocates more.
constexpr int kBulletPoolSize = 256;

// Friction of every collision object: Bullet's product of two of them is the default 0.6.
const btScalar kBulletDefaultFriction = std::sqrt(0.6f);

// Exact comparison is enough here: a surface that differs in the slightest just takes the slower
// path through the contact callback. For two default surfaces Bullet's own products already agree
// with the engine's rule, sqrt(0.6) * sqrt(0.6) = 0.6 for friction and 0 * 0 = 0 for bounce.
bool BulletDefaultSurface(const PhysicsSurface& s) {
  return s.friction == 0.6f && s.bounciness == 0.0f && s.frictionCombine == PhysicMaterialCombine::Average &&
         s.bounceCombine == PhysicMaterialCombine::Average;
}

// The speed below which contacts do not bounce; read by the contact callback, which Bullet calls
// through a plain function pointer. Only one engine (and so one backend) runs at a time.
float g_bulletBounceThreshold = 2.0f;

using BulletObject = BulletPhysicsBackend::Object;

// `Build` stores the record's address in the user pointer. An object it did not set up, such as
// the probe in `Overlap`, has none and gives null, so callers check the result before use.
const BulletObject* BulletObjectOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<const BulletObject*>(object->getUserPointer()) : nullptr;
}

const BulletObject* BulletObjectOf(const btBroadphaseProxy* proxy) {
  return proxy != nullptr ? BulletObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))
                          : nullptr;
}

// The velocity is v + w x r with r measured from the centre of mass. A body at the origin turning
// 2 rad/s about y, asked for the point 1 m along x, gives (0, 0, -2). Objects that are not rigid
// bodies count as standing still.
btVector3 BulletPointVelocity(const btCollisionObject* object, const btVector3& point) {
  const btRigidBody* body = btRigidBody::upcast(object);
  if (body == nullptr) {
    return btVector3(0, 0, 0);
  }
  return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

/// Combines the two shapes' surfaces for one contact point, by the engine's rules.
bool BulletContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                        const btCollisionObjectWrapper* wrap1, int, int index1) {
  const BulletObject* a = BulletObjectOf(wrap0->getCollisionObject());
  const BulletObject* b = BulletObjectOf(wrap1->getCollisionObject());
  // Leaving here keeps the friction and restitution Bullet had put into the point before the call.
  if (a == nullptr || b == nullptr) {
    return false;
  }
  const PhysicsSurface& sa = a->SurfaceOf(index0);
  const PhysicsSurface& sb = b->SurfaceOf(index1);
  cp.m_combinedFriction =
      PhysicMaterial::Combine(sa.friction, sa.frictionCombine, sb.friction, sb.frictionCombine);
  float restitution =
      PhysicMaterial::Combine(sa.bounciness, sa.bounceCombine, sb.bounciness, sb.bounceCombine);
  if (restitution > 0.0f) {
    // The velocities here are from before the solver: a slow approach does not bounce.
    btVector3 point = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5);
    btVector3 relative = BulletPointVelocity(wrap0->getCollisionObject(), point) -
                         BulletPointVelocity(wrap1->getCollisionObject(), point);
    // The normal points from B to A, so A closing in on B has a negative relative speed along it
    // and the minus sign makes approach positive. With the threshold at 2, A falling at 3 m/s on a
    // resting floor (normal straight up) has approach 3 and keeps its bounce; at 1.5 m/s the
    // bounce becomes 0.
    float approach = -relative.dot(cp.m_normalWorldOnB);
    if (approach < g_bulletBounceThreshold) {
      restitution = 0.0f;
    }
  }
  cp.m_combinedRestitution = restitution;
  return true;
}

/// Which pairs the broadphase keeps: layers that meet, different owners, and a pair that can
/// matter (a moving body on one side, or a trigger with a body on one side).
class BulletPairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both directions must agree: the group of one has to be in the mask of the other and the
    // other way round, so one side can refuse the pair alone.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
      return false;
    }
    const BulletObject* a = BulletObjectOf(p0);
    const BulletObject* b = BulletObjectOf(p1);
    // Objects without a record cannot be judged by the rules below, so their pairs are kept.
    if (a == nullptr || b == nullptr) {
      return true;
    }
    // Owner 0 stands for no owner. Without that test two ownerless objects would count as
    // belonging together and pass through each other.
    if (a->owner != 0 && a->owner == b->owner) {
      return false;
    }
    // A dynamic trigger does not count as moving, since it pushes nothing. Two triggers therefore
    // reach the last rule, which keeps them if one of them is a body or rides on one.
    bool aMoves = a->type == PhysicsBodyType::Dynamic && !a->trigger;
    bool bMoves = b->type == PhysicsBodyType::Dynamic && !b->trigger;
    if (aMoves || bMoves) {
      return true;
    }
    // What gets here has no solid dynamic body in it. A kinematic body against a plain static
    // object is dropped, a static trigger against a kinematic body is kept, and a static trigger
    // against a static wall is dropped.
    return (a->trigger || b->trigger) && (a->hasBody || b->hasBody);
  }
};

// Shared by the ray, sweep and overlap callbacks, which Bullet asks before it does the exact shape
// test. A query has no group of its own, so the object's mask plays no part: only its group is
// held against `filter.mask`.
bool BulletQueryAccepts(const btBroadphaseProxy* proxy, const PhysicsQueryFilter& filter) {
  if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & filter.mask) == 0) {
    return false;
  }
  const BulletObject* o = BulletObjectOf(proxy);
  return o != nullptr && (filter.hitTriggers || !o->trigger);
}

/// A query hit on `object`: `child` is the compound child (or triangle) Bullet reports.
PhysicsHit BulletHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                     const btVector3& normal, bool normalInWorldSpace, const btVector3& point,
                     btScalar distance) {
  // The object must have a record, as it is used without a check; the ray and sweep callbacks test
  // for that before they call.
  const BulletObject* o = BulletObjectOf(object);
  // Bullet hands over some normals in the object's space; those are turned by the object's
  // rotation alone, because a direction does not shift with position.
  btVector3 n = normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
  PhysicsHit hit;
  // A null `info` means the object's shape has no parts to tell apart. The -1 makes `KeyOf` answer
  // with the first key.
  hit.key = o->KeyOf(info != nullptr ? info->m_triangleIndex : -1);
  hit.object = o->handle;
  hit.point = FromBullet(point);
  hit.normal = FromBullet(n.safeNormalize());
  hit.distance = distance;
  return hit;
}

// Appends hits to the caller's list in the order Bullet finds them, not by distance. `filter` and
// `hits` are held by reference and must outlive the callback.
struct BulletRayCallback final : public btCollisionWorld::RayResultCallback {
  BulletRayCallback(const PhysicsQueryFilter& f, std::vector<PhysicsHit>& h, const btVector3& a,
                    const btVector3& b)
      : filter(f), hits(h), from(a), to(b), length((b - a).length()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return BulletQueryAccepts(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (BulletObjectOf(r.m_collisionObject) != nullptr) {
      // The fraction runs from 0 at `from` to 1 at `to`: on a ray 20 m long a fraction of 0.25
      // gives the point a quarter of the way along and a distance of 5.
      hits.push_back(BulletHit(r.m_collisionObject, r.m_localShapeInfo, r.m_hitNormalLocal,
                               normalInWorldSpace, from.lerp(to, r.m_hitFraction), r.m_hitFraction * length));
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;  // keep going: every hit counts
  }
  const PhysicsQueryFilter& filter;
  std::vector<PhysicsHit>& hits;
  btVector3 from;
  btVector3 to;
  btScalar length;
};

// Works like the ray callback, but `length` is handed in and the distance is how far the shape
// travels before it touches.
struct BulletSweepCallback final : public btCollisionWorld::ConvexResultCallback {
  BulletSweepCallback(const PhysicsQueryFilter& f, std::vector<PhysicsHit>& h, btScalar len)
      : filter(f), hits(h), length(len) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return BulletQueryAccepts(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (BulletObjectOf(r.m_hitCollisionObject) != nullptr) {
      // Bullet reports the point in world space here, whatever the field's name says.
      hits.push_back(BulletHit(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitNormalLocal,
                               normalInWorldSpace, r.m_hitPointLocal, r.m_hitFraction * length));
    }
    // Returning the untouched closest fraction keeps Bullet from shortening the sweep to this hit,
    // so objects farther along are reported too.
    return m_closestHitFraction;
  }
  const PhysicsQueryFilter& filter;
  std::vector<PhysicsHit>& hits;
  btScalar length;
};

// Bullet calls this for contact points, not objects, so an object touched at several points adds
// several hits with the same key.
struct BulletOverlapCallback final : public btCollisionWorld::ContactResultCallback {
  BulletOverlapCallback(const PhysicsQueryFilter& f, std::vector<PhysicsHit>& h, const btCollisionObject* q)
      : filter(f), hits(h), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return BulletQueryAccepts(proxy, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet also reports points for shapes that are near but apart. Those have a positive
    // distance and are dropped; a distance of exactly 0 counts as touching.
    if (cp.getDistance() > 0) {
      return 0;
    }
    // Bullet may put the probe on either side of the pair, so the side decides which child index
    // belongs to the other object and which way the normal has to point.
    bool queryIsA = wrap0->getCollisionObject() == query;
    const btCollisionObject* other = queryIsA ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const BulletObject* o = BulletObjectOf(other);
    if (o == nullptr) {
      return 0;
    }
    PhysicsHit hit;
    hit.key = o->KeyOf(queryIsA ? index1 : index0);
    hit.object = o->handle;
    hit.point = FromBullet((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5));
    // The normal points from the other shape towards the query shape.
    hit.normal = FromBullet(queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    hit.distance = 0.0f;
    hits.push_back(hit);
    return 0;
  }
  const PhysicsQueryFilter& filter;
  std::vector<PhysicsHit>& hits;
  const btCollisionObject* query;
};

/// A box, sphere or capsule for a query (meshes are not swept).
std::unique_ptr<btConvexShape> BulletQueryShape(const PhysicsShape& shape) {
  // Sizes are held to at least 0.0001 so that a zero size does not give a degenerate shape.
  // `MakeShape` uses this for solid shapes as well, so a change here alters both queries and
  // objects.
  switch (shape.type) {
    case PhysicsShapeType::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
    case PhysicsShapeType::Capsule: {
      float r = std::max(shape.radius, 1e-4f);
      // The engine's height includes the round caps while Bullet wants the straight part between
      // them. Height 2 with radius 0.5 leaves 1; height 0.6 with the same radius would be negative
      // and becomes 0, which is a sphere.
      float cylinder = std::max(0.0f, shape.height - 2.0f * r);
      if (shape.axis == 0) {
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
      }
      if (shape.axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      }
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case PhysicsShapeType::Box:
    case PhysicsShapeType::ConvexMesh:
    case PhysicsShapeType::TriangleMesh:
      break;
  }
  // Mesh types also end up here and are queried as the box of their `halfExtents`. The absolute
  // value lets a mirrored (negative) extent give a proper box.
  btVector3 half(std::max(std::fabs(shape.halfExtents.x), 1e-4f),
                 std::max(std::fabs(shape.halfExtents.y), 1e-4f),
                 std::max(std::fabs(shape.halfExtents.z), 1e-4f));
  return std::make_unique<btBoxShape>(half);
}

// Compares bit for bit in effect, without a tolerance. A pose that differs slightly, or a
// quaternion with its sign flipped, counts as different; `Build` then wraps the shape in a
// compound, which puts it in the same place at a small cost.
bool BulletSamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return p.x == p2.x && p.y == p2.y && p.z == p2.z && q.x == q2.x && q.y == q2.y && q.z == q2.z &&
         q.w == q2.w;
}

}  // namespace

// Maps the child index Bullet reports to the key of the engine shape. With a single key the index
// is ignored, because for a triangle mesh it is a triangle number: triangle 57 of a lone mesh
// still gives `keys[0]`. An index out of range also falls back to the first key, and an object
// without shapes has key 0.
uint32_t BulletPhysicsBackend::Object::KeyOf(int childIndex) const {
  if (keys.empty()) {
    return 0;
  }
  if (keys.size() == 1 || childIndex < 0 || static_cast<size_t>(childIndex) >= keys.size()) {
    return keys[0];
  }
  return keys[static_cast<size_t>(childIndex)];
}

// Follows the same index rules as `KeyOf`, so key and surface of a contact come from the same
// shape. The reference points into `surfaces` and holds until the next `Build` of the object,
// which refills that list.
const PhysicsSurface& BulletPhysicsBackend::Object::SurfaceOf(int childIndex) const {
  static const PhysicsSurface kDefault;
  if (surfaces.empty()) {
    return kDefault;
  }
  if (surfaces.size() == 1 || childIndex < 0 || static_cast<size_t>(childIndex) >= surfaces.size()) {
    return surfaces[0];
  }
  return surfaces[static_cast<size_t>(childIndex)];
}

BulletPhysicsBackend::BulletPhysicsBackend() = default;

BulletPhysicsBackend::~BulletPhysicsBackend() {
  if (m_world) {
    // Joints go before objects: a constraint holds references to its two bodies, and detaching
    // wakes them, so they must still exist.
    for (Joint& joint : m_joints) {
      DetachJoint(joint);
    }
    for (auto& object : m_objects) {
      if (object != nullptr && object->object) {
        RemoveFromWorld(*object);
      }
    }
  }
  // The world keeps raw pointers to the pair filter, solver, broadphase, dispatcher and
  // configuration, so it is destroyed before them. The dispatcher in turn uses the configuration,
  // which goes last.
  m_joints.clear();
  m_objects.clear();
  m_world.reset();
  m_pairFilter.reset();
  m_solver.reset();
  m_broadphase.reset();
  m_dispatcher.reset();
  m_configuration.reset();
  // The hook is a global of Bullet's. It is cleared only if it is still this one, so that a
  // callback someone else has set stays in place.
  if (gContactAddedCallback == &BulletContactAdded) {
    gContactAddedCallback = nullptr;
  }
}

// Called from `Build` and `AttachJoint`. Gravity, iterations, bounce threshold and solver settings
// may be set before the world exists: their setters store them, and this function hands the stored
// values over.
void BulletPhysicsBackend::EnsureWorld() {
  if (m_world) {
    return;
  }
  // Bullet fills its contact and algorithm pools when it makes them (4,096 of each by default,
  // several megabytes), so every page is touched at start-up. A level has tens of touching pairs:
  // smaller pools, and Bullet takes further ones from the heap when they run out.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kBulletPoolSize;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kBulletPoolSize;
  m_configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
  m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
  BulletCapsuleBoxAlgorithm::Register(*m_dispatcher, m_capsuleBox);
  // Bullet's own box-box routine finds no contacts between boxes apart: the layer's does, for
  // speculative contacts.
  if (m_solverSettings.speculativeContacts) {
    BulletBoxBoxAlgorithm::Register(*m_dispatcher, m_boxBox);
  }
  m_broadphase = std::make_unique<btDbvtBroadphase>();
  m_solver = std::make_unique<BulletConstraintSolver>();
  m_world = std::make_unique<BulletDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                  m_configuration.get());
  m_world->setGravity(m_gravity);
  m_world->getSolverInfo().m_numIterations = m_iterations;
  m_world->getSolverInfo().m_restitutionVelocityThreshold = m_bounceThreshold;
  m_pairFilter = std::make_unique<BulletPairFilter>();
  m_world->getPairCache()->setOverlapFilterCallback(m_pairFilter.get());
  // The last argument makes this a callback before the step instead of after it. `this` becomes
  // the world's user info, which `PreTickCallback` casts back.
  m_world->setInternalTickCallback(&BulletPhysicsBackend::PreTickCallback, this, true);
  gContactAddedCallback = &BulletContactAdded;
  g_bulletBounceThreshold = m_bounceThreshold;
  ApplySolverSettings();
}

void BulletPhysicsBackend::SetSolverSettings(const PhysicsSolverSettings& settings) {
  m_solverSettings = settings;
  ApplySolverSettings();
}

void BulletPhysicsBackend::ApplySolverSettings() {
  // The speculative flags live in members that exist without a world, so they are set even before
  // there is one. The solver and the world get their part below, or later when `EnsureWorld` calls
  // this again at its end.
  m_capsuleBox.speculative = m_solverSettings.speculativeContacts;
  m_boxBox.speculative = m_solverSettings.speculativeContacts;
  if (!m_world) {
    return;
  }
  m_solver->SetGroundPasses(m_solverSettings.groundPasses);
  m_world->SetPositionIterations(m_solverSettings.positionIterations);
}

void BulletPhysicsBackend::SetGravity(const Vector3& gravity) {
  m_gravity = ToBullet(gravity);
  if (!m_world) {
    return;
  }
  // Bullet passes the new gravity on to its awake bodies but skips those flagged with
  // BT_DISABLE_WORLD_GRAVITY, a flag `ApplyBodyParams` keeps in step with `useGravity`. The loop
  // below reads the same setting, so weightless bodies stay weightless.
  m_world->setGravity(m_gravity);
  for (PhysicsObjectId h : m_bodies) {
    Object* o = Find(h);
    if (o != nullptr && o->desc.body.useGravity && o->type == PhysicsBodyType::Dynamic) {
      o->Body()->setGravity(m_gravity);  // sleeping bodies too: the world only reaches awake ones
    }
  }
}

void BulletPhysicsBackend::SetSolverIterations(int iterations) {
  m_iterations = std::max(1, iterations);
  if (m_world) {
    m_world->getSolverInfo().m_numIterations = m_iterations;
  }
  // Whether a joint needs an override depends on the world's count, so a changed count means
  // deciding again for each joint that has a constraint.
  for (Joint& joint : m_joints) {
    if (joint.constraint) {
      ApplyJointIterations(joint);
    }
  }
}

void BulletPhysicsBackend::ApplyJointIterations(Joint& joint) {
  // Bullet solves a joint with an override exactly that often, fewer times too: only counts
  // above the world's are handed over.
  const int iterations = joint.desc.solverIterations;
  // Here -1 means no override. With the world at 6, a joint asking for 10 gets 10, while one
  // asking for 4 gets -1 and is solved 6 times like the rest.
  joint.constraint->setOverrideNumSolverIterations(iterations > m_iterations ? iterations : -1);
}

// The threshold lives in three places: the member for a world made later, the global read by
// `BulletContactAdded`, and the solver's own setting. They must change together, or callback and
// solver would disagree about which contacts bounce.
void BulletPhysicsBackend::SetBounceThreshold(float speed) {
  m_bounceThreshold = std::max(0.0f, speed);
  g_bulletBounceThreshold = m_bounceThreshold;
  if (m_world) {
    m_world->getSolverInfo().m_restitutionVelocityThreshold = m_bounceThreshold;
  }
}

// Gives null for a handle that is no longer valid, which callers rely on to ignore stale handles.
// Objects are held by pointer, so the address stays the same when `m_objects` grows; Bullet's user
// pointers depend on that.
BulletPhysicsBackend::Object* BulletPhysicsBackend::Find(PhysicsObjectId id) {
  return m_objectSlots.Valid(id) ? m_objects[m_objectSlots.SlotOf(id)].get() : nullptr;
}

const BulletPhysicsBackend::Object* BulletPhysicsBackend::Find(PhysicsObjectId id) const {
  return const_cast<BulletPhysicsBackend*>(this)->Find(id);
}

// Joints are stored by value, unlike objects. Do not keep this pointer across `CreateJoint`, which
// resizes `m_joints` and may move them.
BulletPhysicsBackend::Joint* BulletPhysicsBackend::FindJoint(PhysicsJointId id) {
  return m_jointSlots.Valid(id) ? &m_joints[m_jointSlots.SlotOf(id)] : nullptr;
}

// Makes the bare shape without its position, which `Build` applies through the frame or a
// compound. Mesh data is stored in `owner`, because Bullet's mesh shape reads it in place.
std::unique_ptr<btCollisionShape> BulletPhysicsBackend::MakeShape(Object& owner, const PhysicsShape& shape) {
  switch (shape.type) {
    case PhysicsShapeType::Box:
    case PhysicsShapeType::Sphere:
    case PhysicsShapeType::Capsule:
      return BulletQueryShape(shape);
    case PhysicsShapeType::ConvexMesh: {
      if (!shape.mesh || shape.mesh->vertices.empty()) {
        // An empty mesh gives a sphere of 1 cm instead of nothing, so that there is still one
        // child per shape and child indices keep matching `keys` and `surfaces`.
        return std::make_unique<btSphereShape>(0.01f);
      }
      auto hull = std::make_unique<btConvexHullShape>();
      for (const Vector3& v : shape.mesh->vertices) {
        // The `false` puts off the bounds update, which would otherwise run for every vertex.
        // `recalcLocalAabb` after the loop makes up for it and must not be dropped.
        hull->addPoint(ToBullet(Vector3::Scale(v, shape.meshScale)), false);
      }
      hull->recalcLocalAabb();
      // Hull margins grow the shape outwards; keep it to a centimetre.
      hull->setMargin(0.01f);
      return hull;
    }
    case PhysicsShapeType::TriangleMesh: {
      if (!shape.mesh || shape.mesh->TriangleCount() == 0) {
        return std::make_unique<btSphereShape>(0.01f);
      }
      std::vector<btScalar> vertices;
      vertices.reserve(shape.mesh->vertices.size() * 3);
      for (const Vector3& v : shape.mesh->vertices) {
        Vector3 s = Vector3::Scale(v, shape.meshScale);
        vertices.push_back(s.x);
        vertices.push_back(s.y);
        vertices.push_back(s.z);
      }
      std::vector<int> indices(shape.mesh->indices.begin(), shape.mesh->indices.end());
      // Bullet's array keeps pointers to these numbers and makes no copy. They are moved into the
      // owner first and the pointers taken afterwards; when `meshVertices` grows for a further
      // mesh, the inner vectors move but their buffers stay where they are.
      owner.meshVertices.push_back(std::move(vertices));
      owner.meshIndices.push_back(std::move(indices));
      std::vector<btScalar>& vs = owner.meshVertices.back();
      std::vector<int>& is = owner.meshIndices.back();
      // Counts are in triangles and vertices, strides in bytes: 36 indices and 24 scalars make 12
      // triangles over 8 vertices.
      auto array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(is.size() / 3), is.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(vs.size() / 3), vs.data(), static_cast<int>(3 * sizeof(btScalar)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
      // The mesh shape refers to this array as well, so the owner keeps it for as long as the
      // shape is in use.
      owner.meshes.push_back(std::move(array));
      return mesh;
    }
  }
  return std::make_unique<btSphereShape>(0.01f);
}

// Turns an engine pose into the transform Bullet works with. An unrotated body at (5, 0, 0) with
// its centre of mass 1 m up sits at (5, 1, 0) in Bullet; `GetPose` multiplies by `frameInverse`
// and gets (5, 0, 0) back.
btTransform BulletPhysicsBackend::WorldFrameOf(const Object& object, const Vector3& position,
                                               const Quaternion& rotation) const {
  return ToBullet(position, rotation) * object.frame;
}

void BulletPhysicsBackend::RemoveFromWorld(Object& object) {
  // The broadphase handle tells whether the object is in the world, so a first `Build` passes
  // through without effect. Waking has to come before the removal, because `WakeBodiesAround` does
  // nothing once the handle is gone.
  if (m_world && object.object && object.object->getBroadphaseHandle() != nullptr) {
    // What rested on it must fall.
    WakeBodiesAround(*object.object);
    m_world->removeCollisionObject(object.object.get());
  }
}

void BulletPhysicsBackend::WakeBodiesAround(const btCollisionObject& object) {
  struct Waker final : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      btRigidBody* body = btRigidBody::upcast(other);
      // Statics and kinematic bodies do not sleep in the sense meant here, and awake bodies need
      // no call, so only sleeping dynamic bodies are touched.
      if (other != self && body != nullptr && !body->isStaticOrKinematicObject() &&
          body->getActivationState() == ISLAND_SLEEPING) {
        body->activate(true);
      }
      return true;
    }
  };
  if (!m_world || object.getBroadphaseHandle() == nullptr) {
    return;
  }
  btVector3 min;
  btVector3 max;
  // The bounds are worked out from the object's present transform instead of being read from the
  // broadphase. That is why `SetPose` can call this before and after a move and reach both places.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  const btVector3 reach(kBulletWakeReach, kBulletWakeReach, kBulletWakeReach);
  Waker waker;
  waker.self = &object;
  // Growing the box by the reach finds neighbours that rest with a small gap: a body 3 cm away is
  // woken, one 20 cm away is not.
  m_broadphase->aabbTest(min - reach, max + reach, waker);
}

// Makes an object or changes it in place. With `keepMotion` the body's current velocity and sleep
// state win over those in `desc`. Joints must be detached beforehand, as `RebuildObject` does,
// since the frame their anchors were converted with is replaced here.
void BulletPhysicsBackend::Build(Object& o, const PhysicsObjectDesc& desc, bool keepMotion) {
  EnsureWorld();
  btVector3 velocity = ToBullet(desc.velocity);
  btVector3 angularVelocity = ToBullet(desc.angularVelocity);
  bool wasSleeping = false;
  if (keepMotion && o.Body() != nullptr) {
    velocity = o.Body()->getLinearVelocity();
    angularVelocity = o.Body()->getAngularVelocity();
    wasSleeping = o.Body()->getActivationState() == ISLAND_SLEEPING;
  }
  // Group, mask and bounds are registered when an object is added, so it leaves the world before
  // they change and is added anew at the end.
  RemoveFromWorld(o);

  const bool isBody = desc.type != PhysicsBodyType::Static;
  o.isBody = isBody;
  o.type = desc.type;
  o.trigger = desc.trigger;
  // Attachment is for objects that are not bodies, so a body's is dropped. `hasBody` on the next
  // line covers both kinds and is what the pair filter reads for triggers.
  o.attachedTo = isBody ? PhysicsObjectId{} : desc.attachedTo;
  o.hasBody = isBody || !o.attachedTo.IsNull();
  o.owner = desc.owner;
  o.keys.clear();
  o.surfaces.clear();
  for (const PhysicsShape& s : desc.shapes) {
    o.keys.push_back(s.key);
    o.surfaces.push_back(s.surface);
  }

  // New shapes first; the old ones go once the object no longer uses them.
  std::vector<std::unique_ptr<btCollisionShape>> oldParts = std::move(o.parts);
  std::unique_ptr<btCollisionShape> oldRoot = std::move(o.root);
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> oldMeshes = std::move(o.meshes);
  std::vector<std::vector<btScalar>> oldVertices = std::move(o.meshVertices);
  std::vector<std::vector<int>> oldIndices = std::move(o.meshIndices);
  // A vector that has been moved from is in no particular state by the standard. Clearing makes
  // sure the new parts start from empty lists.
  o.parts.clear();
  o.meshes.clear();
  o.meshVertices.clear();
  o.meshIndices.clear();

  std::vector<std::unique_ptr<btCollisionShape>> children;
  for (const PhysicsShape& s : desc.shapes) {
    children.push_back(MakeShape(o, s));
  }
  // A body's frame must be its centre of mass and inertia axes, because Bullet assumes both at the
  // origin of a rigid body. Another object with one shape takes that shape's pose and so needs no
  // compound; with several shapes the frame is the identity and the compound holds the offsets.
  if (isBody) {
    o.frame = ToBullet(desc.body.centerOfMass, desc.body.inertiaRotation);
  } else if (desc.shapes.size() == 1) {
    o.frame = ToBullet(desc.shapes[0].position, desc.shapes[0].rotation);
  } else {
    o.frame = btTransform::getIdentity();
  }
  o.frameInverse = o.frame.inverse();
  // The shape can be the root itself when its pose equals the frame. A sphere centred on the
  // centre of mass qualifies; moved 0.1 m away it needs a compound to carry the offset.
  bool direct = desc.shapes.size() == 1 &&
                (!isBody || BulletSamePose(desc.shapes[0].position, desc.shapes[0].rotation,
                                           desc.body.centerOfMass, desc.body.inertiaRotation));
  if (desc.shapes.empty()) {
    o.root = std::make_unique<btEmptyShape>();
  } else if (direct) {
    o.root = std::move(children[0]);
  } else {
    // The argument asks for a bounding tree over the children: four shapes are tested one by one,
    // five get a tree.
    auto compound = std::make_unique<btCompoundShape>(desc.shapes.size() > 4);
    for (size_t i = 0; i < children.size(); ++i) {
      // Child poses are relative to the frame. Without rotation, a shape at height 1.5 on a body
      // whose centre of mass is at 1 becomes a child at 0.5. Children are added in the order of
      // `desc.shapes`, so a child index is also an index into `keys`.
      compound->addChildShape(o.frameInverse * ToBullet(desc.shapes[i].position, desc.shapes[i].rotation),
                              children[i].get());
      // The compound stores plain pointers to its children; `parts` owns them.
      o.parts.push_back(std::move(children[i]));
    }
    o.root = std::move(compound);
  }

  if (isBody) {
    // A rebuild keeps the Bullet object and swaps its shape, so the pointers in `m_bodyObjects`
    // stay valid. The mass and inertia of 1 given to a new body are replaced by `ApplyBodyParams`
    // below.
    if (!o.object) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, o.root.get(), btVector3(1, 1, 1));
      o.object = std::make_unique<btRigidBody>(info);
    } else {
      o.object->setCollisionShape(o.root.get());
    }
  } else {
    if (!o.object) {
      o.object = std::make_unique<btCollisionObject>();
    }
    o.object->setCollisionShape(o.root.get());
  }
  o.object->setUserPointer(&o);
  o.object->setUserIndex(static_cast<int>(PhysicsSlotTable<PhysicsObjectId>::SlotOf(o.handle)));
  // Bullet multiplies frictions: with sqrt(0.6) on every object two default surfaces get the
  // engine's 0.6. Objects with other surfaces have the contact callback combine theirs.
  o.customSurface = false;
  for (const PhysicsSurface& surface : o.surfaces) {
    o.customSurface = o.customSurface || !BulletDefaultSurface(surface);
  }
  o.object->setFriction(kBulletDefaultFriction);
  o.object->setRestitution(0.0f);
  o.desc = desc;
  o.desc.shapes.clear();  // kept for SetBodyParams; shapes are not needed again

  if (isBody) {
    btRigidBody* body = o.Body();
    // Has to follow the lines above: it reads the type, the root shape and `customSurface`. It
    // also has to precede `addRigidBody`, where Bullet looks at the body's flags to choose its
    // gravity and its list.
    ApplyBodyParams(o, desc.body);
    body->setCenterOfMassTransform(WorldFrameOf(o, desc.position, desc.rotation));
    // Bullet keeps a kinematic body's previous transform here and turns the difference into its
    // velocity for the next step; a body just placed has not travelled from anywhere.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    body->setLinearVelocity(o.type == PhysicsBodyType::Dynamic ? velocity : btVector3(0, 0, 0));
    body->setAngularVelocity(o.type == PhysicsBodyType::Dynamic ? angularVelocity : btVector3(0, 0, 0));
    body->setInterpolationLinearVelocity(body->getLinearVelocity());
    body->setInterpolationAngularVelocity(body->getAngularVelocity());
    m_world->addRigidBody(body, static_cast<int>(desc.group), static_cast<int>(desc.mask));
    if (o.type == PhysicsBodyType::Kinematic) {
      body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // Set after the body is added, so that a body that slept before a rebuild sleeps on and a
      // new one starts awake with a full waiting time.
      body->forceActivationState(wasSleeping ? ISLAND_SLEEPING : ACTIVE_TAG);
      body->setDeactivationTime(0);
    }
  } else {
    int flags = o.customSurface ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0;
    // `setCollisionFlags` replaces the whole set, so the flags are gathered first. An attached
    // object is kinematic because it is moved along with its body; the rest are static.
    flags |=
        !o.attachedTo.IsNull() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (o.trigger) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    o.object->setCollisionFlags(flags);
    if (!o.attachedTo.IsNull()) {
      // `attachPose` is relative to the body's engine pose, not to its centre of mass, which is
      // why the body's transform is multiplied by `frameInverse` first. Unrotated, a body at (10,
      // 0, 0) with a trigger attached at (0, 1, 0) puts the trigger at (10, 1, 0). `UpdateRiders`
      // repeats this sum after moves.
      o.attachPose = ToBullet(desc.position, desc.rotation);
      o.object->forceActivationState(DISABLE_DEACTIVATION);
      if (Object* body = Find(o.attachedTo)) {
        btTransform bodyFrame = body->object->getWorldTransform() * body->frameInverse;
        o.object->setWorldTransform(bodyFrame * o.attachPose * o.frame);
      }
    } else {
      o.object->setWorldTransform(WorldFrameOf(o, desc.position, desc.rotation));
    }
    o.object->setInterpolationWorldTransform(o.object->getWorldTransform());
    m_world->addCollisionObject(o.object.get(), static_cast<int>(desc.group), static_cast<int>(desc.mask));
    if (o.attachedTo.IsNull()) {
      // A static object never wakes anything by itself being awake: Bullet then skips its pairs
      // with sleeping bodies altogether. What it appears on is woken here instead.
      o.object->forceActivationState(ISLAND_SLEEPING);
      WakeBodiesAround(*o.object);
    }
  }
  (void)oldParts;
  (void)oldRoot;
  (void)oldMeshes;
  (void)oldVertices;
  (void)oldIndices;
}

// Sets everything about a body that does not depend on its pose, from `Build` and from
// `SetBodyParams`. It neither wakes the body nor changes its velocity.
void BulletPhysicsBackend::ApplyBodyParams(Object& o, const PhysicsBodyParams& p) {
  btRigidBody* body = o.Body();
  if (body == nullptr) {
    return;
  }
  const bool dynamic = o.type == PhysicsBodyType::Dynamic;
  // Bullet takes mass 0 to mean immovable. The floor keeps a dynamic body given mass 0 movable,
  // while kinematic bodies get 0 on purpose.
  btScalar mass = dynamic ? std::max(p.mass, 1e-7f) : 0.0f;
  btVector3 inertia = dynamic ? btVector3(std::max(p.inertia.x, 1e-7f), std::max(p.inertia.y, 1e-7f),
                                          std::max(p.inertia.z, 1e-7f))
                              : btVector3(0, 0, 0);
  body->setMassProps(mass, inertia);
  // Drag d makes velocity decay as exp(-d t); Bullet keeps (1 - damping)^t per second.
  btScalar linear = 1.0f - std::exp(-std::max(0.0f, p.drag));
  btScalar angular = 1.0f - std::exp(-std::max(0.0f, p.angularDrag));
  // Drag 1 gives a damping of 0.632, which leaves 0.368 of the speed after a second, as exp(-1)
  // does. Large drags round towards 1, which would stop a body dead, so the value is capped: drag
  // 10 gives 0.99995 and becomes 0.9999.
  body->setDamping(std::min(linear, 0.9999f), std::min(angular, 0.9999f));
  int bodyFlags = body->getFlags();
  if (p.useGravity) {
    // The flag has to agree with the gravity set next, as the world's `setGravity` and
    // `addRigidBody` would otherwise overwrite the body's own value.
    body->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(m_gravity);
  } else {
    body->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  body->setLinearFactor(ToBullet(p.linearFactor));
  body->setAngularFactor(ToBullet(p.angularFactor));
  if (p.continuous && dynamic) {
    btVector3 min;
    btVector3 max;
    o.root->getAabb(btTransform::getIdentity(), min, max);
    btVector3 half = (max - min) * btScalar(0.5);
    // Bullet sweeps a sphere along the path when a step moves the body farther than the threshold.
    // For half extents 0.1, 0.5 and 0.5 the threshold is 0.1 m and the sphere's radius 0.08, small
    // enough to fit inside the thinnest side. The 5 mm floor matters because a threshold of 0
    // turns the sweep off.
    btScalar smallest = std::max(btScalar(0.005), std::min(half.x(), std::min(half.y(), half.z())));
    body->setCcdMotionThreshold(smallest);
    body->setCcdSweptSphereRadius(smallest * btScalar(0.8));
  } else {
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
  }
  {
    btVector3 min;
    btVector3 max;
    o.root->getAabb(btTransform::getIdentity(), min, max);
    // The radius is half the diagonal of the bounds. A radius of 0.5 allows 0.15 / 0.5 = 0.3
    // rad/s; a body of 2 cm is taken as 0.05 and allows 3 rad/s.
    const btScalar radius = std::max(kBulletSleepMinRadius, btScalar(0.5) * (max - min).length());
    body->setSleepingThresholds(kBulletSleepSpeed, kBulletSleepSpeed / radius);
  }
  BulletDynamicsWorld::SetMaxAngularVelocity(*body, std::max(0.0f, p.maxAngularVelocity));
  // setMassProps marks massless bodies static; a kinematic body must stay kinematic.
  int flags = o.customSurface ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0;
  if (!dynamic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body->setCollisionFlags(flags);
  // The inertia in world space depends on the local one set above, so it is refreshed here for
  // bodies that are not given a new pose afterwards.
  body->updateInertiaTensor();
  // Kept because `SetGravity` reads `useGravity` from here, so it must hold the latest parameters
  // and not those from creation.
  o.desc.body = p;
}

PhysicsObjectId BulletPhysicsBackend::CreateObject(const PhysicsObjectDesc& desc) {
  const PhysicsObjectId handle = m_objectSlots.Allocate();
  const uint32_t slot = m_objectSlots.SlotOf(handle);
  // A slot just past the end is a new one and needs an entry; a smaller number is a slot used
  // again, whose entry is already there.
  if (slot == m_objects.size()) {
    m_objects.push_back(nullptr);
  }
  m_objects[slot] = std::make_unique<Object>();
  Object& o = *m_objects[slot];
  // The handle must be in place before `Build`, which derives the Bullet object's user index from
  // it.
  o.handle = handle;
  Build(o, desc, false);
  // `m_bodies`, `m_bodyObjects` and `m_preStepVelocities` run in parallel, with `bodySlot` as the
  // index into the three. An entry goes into or out of them together.
  if (o.isBody) {
    o.bodySlot = static_cast<uint32_t>(m_bodies.size());
    m_bodies.push_back(handle);
    m_bodyObjects.push_back(o.Body());
    m_preStepVelocities.emplace_back(0, 0, 0);
  }
  // A rider is listed twice: in `m_riders` for the pass over the whole world around a step, and
  // with its body for when that body alone is moved.
  if (!o.attachedTo.IsNull()) {
    m_riders.push_back(handle);
    if (Object* body = Find(o.attachedTo)) {
      body->riders.push_back(handle);
    }
  }
  return handle;
}

void BulletPhysicsBackend::RebuildObject(PhysicsObjectId handle, const PhysicsObjectDesc& desc) {
  Object* o = Find(handle);
  // A body is a btRigidBody and the rest are plain collision objects. `Build` reuses the existing
  // one, so a change between the two kinds is refused and the object stays as it was.
  if (o == nullptr || o->isBody != (desc.type != PhysicsBodyType::Static)) {
    return;
  }
  std::vector<PhysicsJointId> joints = o->joints;
  // Detaching drops the constraint but keeps the joint's description and its place in the lists.
  // After `Build` the anchors are converted anew with the new `frameInverse`, so a shifted centre
  // of mass does not shift the joint.
  for (PhysicsJointId j : joints) {
    if (Joint* joint = FindJoint(j)) {
      DetachJoint(*joint);
    }
  }
  PhysicsObjectId oldAttachment = o->attachedTo;
  Build(*o, desc, true);
  // Both rider lists are corrected only when the attachment changed. The old body may be gone
  // already, in which case there is nothing to erase from.
  if (oldAttachment != o->attachedTo) {
    if (Object* body = Find(oldAttachment)) {
      std::erase(body->riders, handle);
    }
    std::erase(m_riders, handle);
    if (!o->attachedTo.IsNull()) {
      m_riders.push_back(handle);
      if (Object* body = Find(o->attachedTo)) {
        body->riders.push_back(handle);
      }
    }
  }
  for (PhysicsJointId j : joints) {
    if (Joint* joint = FindJoint(j)) {
      AttachJoint(*joint);
    }
  }
  // Riders are placed from the body's transform and frame, both of which may have changed.
  if (o->isBody) {
    UpdateRiders(*o);
  }
}

void BulletPhysicsBackend::DestroyObject(PhysicsObjectId handle) {
  Object* o = Find(handle);
  if (o == nullptr) {
    return;
  }
  for (PhysicsJointId j : o->joints) {
    if (Joint* joint = FindJoint(j)) {
      DetachJoint(*joint);
      if (joint->desc.bodyA == handle) {
        joint->desc.bodyA = {};
      }
      // A null `bodyB` means a joint to the world. Clearing it alone would let a later attach pin
      // the surviving body to a fixed point, so `bodyA` is cleared too and `AttachJoint` then
      // refuses the joint.
      if (joint->desc.bodyB == handle) {
        joint->desc.bodyB = {};
        joint->desc.bodyA = {};  // its other end is gone: the joint waits to be rebuilt or destroyed
      }
    }
  }
  // Riders outlive their body and stay where they last were: with no attachment, the update passes
  // skip them.
  for (PhysicsObjectId r : o->riders) {
    if (Object* rider = Find(r)) {
      rider->attachedTo = {};
    }
  }
  if (Object* body = Find(o->attachedTo)) {
    std::erase(body->riders, handle);
  }
  std::erase(m_riders, handle);
  if (o->isBody) {
    auto slot = static_cast<std::ptrdiff_t>(o->bodySlot);
    m_bodies.erase(m_bodies.begin() + slot);
    m_bodyObjects.erase(m_bodyObjects.begin() + slot);
    m_preStepVelocities.erase(m_preStepVelocities.begin() + slot);
    // Erasing keeps the order and shifts the later entries down by one. When slot 1 of four bodies
    // goes, slots 2 and 3 become 1 and 2, and their records must say so or `GetPreStepVelocity`
    // would read a neighbour's value.
    for (size_t i = static_cast<size_t>(slot); i < m_bodies.size(); ++i) {
      Find(m_bodies[i])->bodySlot = static_cast<uint32_t>(i);
    }
  }
  // The world holds a raw pointer to the Bullet object, so it is taken out before the record that
  // owns it is freed.
  RemoveFromWorld(*o);
  m_objects[m_objectSlots.SlotOf(handle)].reset();
  m_objectSlots.Release(handle);
}

void BulletPhysicsBackend::SetBodyParams(PhysicsObjectId handle, const PhysicsBodyParams& params) {
  Object* o = Find(handle);
  if (o == nullptr || !o->isBody) {
    return;
  }
  ApplyBodyParams(*o, params);
}

void BulletPhysicsBackend::SetPose(PhysicsObjectId handle, const Vector3& position,
                                   const Quaternion& rotation) {
  Object* o = Find(handle);
  if (o == nullptr) {
    return;
  }
  btTransform t = WorldFrameOf(*o, position, rotation);
  if (btRigidBody* body = o->Body()) {
    body->setCenterOfMassTransform(t);
    // A teleport: a kinematic body must not see it as travel (MoveKinematic is the travelling move).
    body->setInterpolationWorldTransform(t);
    if (o->type == PhysicsBodyType::Dynamic) {
      // Kinematic bodies are kept awake from `Build` on, so only a dynamic one needs waking to
      // react to its new place.
      body->activate(true);
    }
    UpdateRiders(*o);
  } else if (o->attachedTo.IsNull()) {
    // A static object teleported wakes what it leaves and what it lands on.
    WakeBodiesAround(*o->object);
    o->object->setWorldTransform(t);
    o->object->setInterpolationWorldTransform(t);
    WakeBodiesAround(*o->object);
  }
  // Refreshes the bounds at once, so that a query made before the next step finds the object at
  // its new place.
  if (m_world) {
    m_world->updateSingleAabb(o->object.get());
  }
}

void BulletPhysicsBackend::MoveKinematic(PhysicsObjectId handle, const Vector3& position,
                                         const Quaternion& rotation) {
  Object* o = Find(handle);
  if (o == nullptr || o->Body() == nullptr) {
    return;
  }
  // Travelling makes sense for kinematic bodies alone; others are teleported. For a kinematic
  // body, a move of 0.1 m before a step of 0.02 s becomes a velocity of 5 m/s, with which it
  // pushes what it meets.
  if (o->type != PhysicsBodyType::Kinematic) {
    SetPose(handle, position, rotation);
    return;
  }
  // Only the current transform moves; Bullet turns the step from the previous (interpolation)
  // transform to this one into the body's velocity for the step.
  o->object->setWorldTransform(WorldFrameOf(*o, position, rotation));
  UpdateRiders(*o);
  if (m_world) {
    m_world->updateSingleAabb(o->object.get());
  }
}

// Leaves `position` and `rotation` untouched when the handle is unknown, so the caller's starting
// values remain.
void BulletPhysicsBackend::GetPose(PhysicsObjectId handle, Vector3& position, Quaternion& rotation) const {
  const Object* o = Find(handle);
  if (o == nullptr) {
    return;
  }
  btTransform t = o->object->getWorldTransform() * o->frameInverse;
  position = FromBullet(t.getOrigin());
  rotation = FromBullet(t.getRotation());
}

Vector3 BulletPhysicsBackend::GetVelocity(PhysicsObjectId handle) const {
  const Object* o = Find(handle);
  return o != nullptr && o->Body() != nullptr ? FromBullet(o->Body()->getLinearVelocity()) : Vector3();
}

Vector3 BulletPhysicsBackend::GetAngularVelocity(PhysicsObjectId handle) const {
  const Object* o = Find(handle);
  return o != nullptr && o->Body() != nullptr ? FromBullet(o->Body()->getAngularVelocity()) : Vector3();
}

// The gate for the velocity setters, `Sleep` and `WakeUp`: static and kinematic objects give null,
// so those calls pass without effect on them.
btRigidBody* BulletPhysicsBackend::DynamicBody(PhysicsObjectId handle) {
  Object* o = Find(handle);
  return o != nullptr && o->type == PhysicsBodyType::Dynamic ? o->Body() : nullptr;
}

void BulletPhysicsBackend::SetVelocity(PhysicsObjectId handle, const Vector3& velocity) {
  if (btRigidBody* body = DynamicBody(handle)) {
    body->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake the body, so stopping one that sleeps leaves it asleep.
    if (velocity.SqrMagnitude() > 0.0f) {
      body->activate(true);
    }
  }
}

void BulletPhysicsBackend::SetAngularVelocity(PhysicsObjectId handle, const Vector3& angularVelocity) {
  if (btRigidBody* body = DynamicBody(handle)) {
    body->setAngularVelocity(ToBullet(angularVelocity));
    if (angularVelocity.SqrMagnitude() > 0.0f) {
      body->activate(true);
    }
  }
}

// Gives the velocity stored at the start of the last step, before contacts changed it, which is
// the speed a body struck with. Objects that are not bodies give zero.
Vector3 BulletPhysicsBackend::GetPreStepVelocity(PhysicsObjectId handle) const {
  const Object* o = Find(handle);
  return o != nullptr && o->isBody ? FromBullet(m_preStepVelocities[o->bodySlot]) : Vector3();
}

bool BulletPhysicsBackend::IsSleeping(PhysicsObjectId handle) const {
  const Object* o = Find(handle);
  return o != nullptr && o->Body() != nullptr && o->Body()->getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsBackend::Sleep(PhysicsObjectId handle) {
  if (btRigidBody* body = DynamicBody(handle)) {
    // Velocities are cleared first, or the body would carry on with the old ones when something
    // wakes it.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
  }
}

void BulletPhysicsBackend::WakeUp(PhysicsObjectId handle) {
  if (btRigidBody* body = DynamicBody(handle)) {
    body->activate(true);
  }
}

// Moves the riders of one body straight after that body was moved from outside a step.
// `UpdateAllRiders` does the same for the whole world once a step has moved the bodies.
void BulletPhysicsBackend::UpdateRiders(Object& body) {
  if (body.riders.empty()) {
    return;
  }
  btTransform bodyFrame = body.object->getWorldTransform() * body.frameInverse;
  for (PhysicsObjectId r : body.riders) {
    Object* rider = Find(r);
    if (rider == nullptr || rider->attachedTo != body.handle) {
      continue;
    }
    rider->object->setWorldTransform(bodyFrame * rider->attachPose * rider->frame);
    if (m_world) {
      m_world->updateSingleAabb(rider->object.get());
    }
  }
}

void BulletPhysicsBackend::UpdateAllRiders() {
  for (PhysicsObjectId r : m_riders) {
    Object* rider = Find(r);
    Object* body = rider != nullptr ? Find(rider->attachedTo) : nullptr;
    if (body != nullptr) {
      btTransform bodyFrame = body->object->getWorldTransform() * body->frameInverse;
      rider->object->setWorldTransform(bodyFrame * rider->attachPose * rider->frame);
      m_world->updateSingleAabb(rider->object.get());
    }
  }
}

PhysicsJointId BulletPhysicsBackend::CreateJoint(const PhysicsJointDesc& desc) {
  const PhysicsJointId handle = m_jointSlots.Allocate();
  // Resizing can move the joints, so the reference is taken after it.
  m_joints.resize(m_jointSlots.Size());
  Joint& joint = m_joints[m_jointSlots.SlotOf(handle)];
  // The slot may have belonged to an earlier joint; assigning a fresh one drops its leftovers,
  // such as the broken mark.
  joint = Joint();
  joint.id = handle;
  joint.desc = desc;
  // The joint is entered with both bodies so that rebuilding or destroying either of them reaches
  // it. The handle is valid even if `AttachJoint` below finds it cannot build a constraint.
  if (Object* a = Find(desc.bodyA)) {
    a->joints.push_back(handle);
  }
  if (Object* b = Find(desc.bodyB)) {
    b->joints.push_back(handle);
  }
  AttachJoint(joint);
  return handle;
}

void BulletPhysicsBackend::AttachJoint(Joint& joint) {
  // Starting from a detached joint lets this serve as a rebuild too: an existing constraint goes
  // before the new one is made from `desc`.
  DetachJoint(joint);
  const PhysicsJointDesc& d = joint.desc;
  Object* a = Find(d.bodyA);
  Object* b = !d.bodyB.IsNull() ? Find(d.bodyB) : nullptr;
  // Body A is required. A null `bodyB` means the world, but one that is set and cannot be found
  // stops the attach. A broken joint stays off when its bodies are rebuilt.
  if (a == nullptr || a->Body() == nullptr || (!d.bodyB.IsNull() && (b == nullptr || b->Body() == nullptr)) ||
      joint.broken) {
    return;
  }
  EnsureWorld();
  btRigidBody& ra = *a->Body();
  // With no second body Bullet's fixed body stands in at the origin, so `anchorB` and `frameB` are
  // then read as world coordinates and need no `frameInverse`.
  btRigidBody& rb = b != nullptr ? *b->Body() : btTypedConstraint::getFixedBody();
  // Anchors are given in the object's space and Bullet wants them from the centre of mass. Without
  // rotation, a centre of mass at height 1 and an anchor at 1.5 give 0.5.
  btTransform fa = a->frameInverse * ToBullet(d.anchorA, d.frameA);
  btTransform fb =
      b != nullptr ? b->frameInverse * ToBullet(d.anchorB, d.frameB) : ToBullet(d.anchorB, d.frameB);
  if (d.type == PhysicsJointType::Distance) {
    auto c = std::make_unique<BulletDistanceConstraint>(ra, rb, fa.getOrigin(), fb.getOrigin());
    c->SetSpring(d.minDistance, d.maxDistance, d.spring, d.damper);
    joint.constraint = std::move(c);
  } else {
    joint.constraint = std::make_unique<BulletJointConstraint>(ra, rb, fa, fb);
    ApplyJointAxes(joint);
  }
  // An infinite limit means unbreakable. Feedback is asked for only when one of the two limits is
  // finite, and its absence makes `CollectBrokenJoints` skip the joint.
  if (std::isfinite(d.breakForce) || std::isfinite(d.breakTorque)) {
    joint.feedback = std::make_unique<btJointFeedback>();
    joint.constraint->setJointFeedback(joint.feedback.get());
    joint.constraint->enableFeedback(true);
  }
  ApplyJointIterations(joint);
  // The second argument switches off collision between the two linked bodies. For a joint to the
  // world it is false, as there is no second body to exempt.
  m_world->addConstraint(joint.constraint.get(), b != nullptr && !d.enableCollision);
  joint.inWorld = true;
  ra.activate(true);
  if (b != nullptr) {
    rb.activate(true);
  }
}

void BulletPhysicsBackend::DetachJoint(Joint& joint) {
  if (joint.inWorld && m_world) {
    // The world and the bodies hold raw pointers to the constraint, so it is removed before it is
    // freed. The constraint in turn points at the feedback, which therefore goes last.
    m_world->removeConstraint(joint.constraint.get());
    // A body held up by the joint alone falls once it goes.
    joint.constraint->getRigidBodyA().activate(true);
    joint.constraint->getRigidBodyB().activate(true);
  }
  joint.inWorld = false;
  joint.constraint.reset();
  joint.feedback.reset();
}

void BulletPhysicsBackend::ApplyJointAxes(Joint& joint) {
  // The cast holds because both callers come here only for joints that are not of the distance
  // type.
  auto* c = static_cast<BulletJointConstraint*>(joint.constraint.get());
  const PhysicsJointDesc& d = joint.desc;
  // Soft limits need the step length; the engine's default step is close enough to set them.
  const btScalar h = 0.02f;
  btVector3 angularTarget;
  // The target rotation is split into x, y and z angles in radians, one per angular drive, to
  // match the axis order used below.
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(d.angularTarget)), angularTarget);
  for (int i = 0; i < 6; ++i) {
    const PhysicsJointAxis& axis = i < 3 ? d.linear[i] : d.angular[i - 3];
    switch (axis.motion) {
      case JointMotion::Locked:
        // Bullet reads the limits by their order: equal ones lock the axis, lower above upper (1
        // and -1 below) frees it. This is why the limited case raises `upper` to at least `lower`:
        // swapped limits would otherwise free the axis.
        c->setLimit(i, 0, 0);
        break;
      case JointMotion::Limited:
        c->setLimit(i, axis.lower, std::max(axis.lower, axis.upper));
        break;
      case JointMotion::Free:
        c->setLimit(i, 1, -1);
        break;
    }
    c->setBounce(i, std::clamp(axis.bounciness, 0.0f, 1.0f));
    if (axis.motion == JointMotion::Limited && axis.limitSpring > 0.0f) {
      // Turns a spring k and damper c into Bullet's error reduction h k / (h k + c) and softness 1
      // / (h (h k + c)). With h 0.02, k 1000 and c 10 the sum is 30, the error reduction 20 / 30 =
      // 0.667 and the softness 1 / 0.6 = 1.667. The spring being above 0 keeps the divisor from
      // being 0.
      btScalar stiff = h * axis.limitSpring + std::max(0.0f, axis.limitDamper);
      c->setParam(BT_CONSTRAINT_STOP_ERP, h * axis.limitSpring / stiff, i);
      c->setParam(BT_CONSTRAINT_STOP_CFM, btScalar(1) / (h * stiff), i);
    } else {
      // Also needed on an update: a limit that was soft before must get its stiff values back.
      c->setParam(BT_CONSTRAINT_STOP_ERP, kBulletJointErp, i);
      c->setParam(BT_CONSTRAINT_STOP_CFM, 0, i);
    }
    const bool spring = axis.driveSpring > 0.0f || axis.driveDamper > 0.0f;
    if (i >= 3) {
      // Angular drives are the joint's own (see BulletJointConstraint).
      c->SetAngularDrive(i - 3, axis.driveSpring, axis.driveDamper, angularTarget[i - 3]);
    } else {
      // Called with false as well, so that an update can switch off a spring that was on. The
      // motor below works the same way.
      c->enableSpring(i, spring);
      if (spring) {
        c->setStiffness(i, axis.driveSpring, true);
        c->setDamping(i, axis.driveDamper, true);
        c->setEquilibriumPoint(i, axis.driveTarget);
      }
    }
    c->enableMotor(i, axis.motor);
    if (axis.motor) {
      c->setTargetVelocity(i, axis.motorVelocity);
      c->setMaxMotorForce(i, axis.motorMaxForce);
    }
  }
}

void BulletPhysicsBackend::UpdateJoint(PhysicsJointId handle, const PhysicsJointDesc& desc) {
  Joint* joint = FindJoint(handle);
  if (joint == nullptr) {
    return;
  }
  // Bodies, anchors and frames stay as they were at creation, whatever `desc` says; limits,
  // drives, motors and break limits are taken over.
  PhysicsObjectId bodyA = joint->desc.bodyA;
  PhysicsObjectId bodyB = joint->desc.bodyB;
  PhysicsJointDesc kept = joint->desc;
  joint->desc = desc;
  joint->desc.bodyA = bodyA;
  joint->desc.bodyB = bodyB;
  joint->desc.anchorA = kept.anchorA;
  joint->desc.anchorB = kept.anchorB;
  joint->desc.frameA = kept.frameA;
  joint->desc.frameB = kept.frameB;
  // Without a constraint the new description is merely stored, and a later `AttachJoint` builds
  // from it.
  if (!joint->constraint) {
    return;
  }
  bool breakable = std::isfinite(desc.breakForce) || std::isfinite(desc.breakTorque);
  // For example, when the break force goes from infinite to 500 the joint has no feedback yet and
  // has to be attached again. A change from 500 to 800 needs no such thing, as the limit is read
  // from `desc` after each step.
  if (breakable != (joint->feedback != nullptr) || kept.enableCollision != desc.enableCollision) {
    AttachJoint(*joint);  // feedback and collision filtering are set when the joint is added
    return;
  }
  // The type must be the one the joint was attached with, because the cast goes by `desc` and not
  // by the constraint.
  if (desc.type == PhysicsJointType::Distance) {
    static_cast<BulletDistanceConstraint*>(joint->constraint.get())
        ->SetSpring(desc.minDistance, desc.maxDistance, desc.spring, desc.damper);
  } else {
    ApplyJointAxes(*joint);
  }
  ApplyJointIterations(*joint);
  joint->constraint->getRigidBodyA().activate(true);
  joint->constraint->getRigidBodyB().activate(true);
}

void BulletPhysicsBackend::DestroyJoint(PhysicsJointId handle) {
  Joint* joint = FindJoint(handle);
  if (joint == nullptr) {
    return;
  }
  DetachJoint(*joint);
  if (Object* a = Find(joint->desc.bodyA)) {
    std::erase(a->joints, handle);
  }
  if (Object* b = Find(joint->desc.bodyB)) {
    std::erase(b->joints, handle);
  }
  *joint = Joint();
  // The slot was reset first, so its null id makes the passes over `m_joints` skip it until it is
  // used again.
  m_jointSlots.Release(handle);
}

void BulletPhysicsBackend::PreTickCallback(btDynamicsWorld* world, btScalar) {
  static_cast<BulletPhysicsBackend*>(world->getWorldUserInfo())->OnPreTick();
}

void BulletPhysicsBackend::OnPreTick() {
  // Runs before Bullet changes a velocity in this step. `m_bodyObjects` holds plain pointers in
  // the order of the saved velocities, which spares a handle lookup per body.
  for (size_t i = 0; i < m_bodyObjects.size(); ++i) {
    m_preStepVelocities[i] = m_bodyObjects[i]->getLinearVelocity();
  }
  // Triggers riding on bodies go where their bodies are now (kinematic moves included).
  for (PhysicsObjectId r : m_riders) {
    // Bounds are not refreshed here, unlike in `UpdateAllRiders`: Bullet updates them itself in
    // the collision pass that follows within the step.
    Object* rider = Find(r);
    Object* body = rider != nullptr ? Find(rider->attachedTo) : nullptr;
    if (body != nullptr) {
      btTransform bodyFrame = body->object->getWorldTransform() * body->frameInverse;
      rider->object->setWorldTransform(bodyFrame * rider->attachPose * rider->frame);
    }
  }
}

void BulletPhysicsBackend::Step(float deltaTime, PhysicsStepResult& result) {
  // Cleared before the early return, so a step that does nothing does not leave the last step's
  // contacts behind.
  result.Clear();
  if (!m_world || deltaTime <= 0.0f) {
    return;
  }
  // No sub-steps: exactly one internal step of deltaTime.
  m_world->stepSimulation(deltaTime, 0, deltaTime);
  // The step moved the bodies after the riders had been placed, so they are placed once more for
  // poses and queries asked between steps.
  UpdateAllRiders();
  CollectContacts(result);
  CollectBrokenJoints(deltaTime, result);
}

// Reports one contact per point for solid pairs, so a box lying flat can give four, but for a
// trigger one contact per pair of keys.
void BulletPhysicsBackend::CollectContacts(PhysicsStepResult& result) {
  const int count = m_dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) {
      continue;
    }
    const BulletObject* a = BulletObjectOf(manifold->getBody0());
    const BulletObject* b = BulletObjectOf(manifold->getBody1());
    if (a == nullptr || b == nullptr) {
      continue;
    }
    const bool trigger = a->trigger || b->trigger;
    size_t firstOfManifold = result.contacts.size();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& cp = manifold->getContactPoint(j);
      if (cp.getDistance() > manifold->getContactBreakingThreshold() && !(cp.m_appliedImpulse > 0)) {
        // A speculative point that did not act: the pair may meet later, it has not yet. One
        // that pushed stopped its bodies at the surface during this step: they met now, at the
        // step's starting velocities.
        continue;
      }
      if (trigger && cp.getDistance() > 0) {
        continue;  // triggers count real overlaps only
      }
      PhysicsContact c;
      // Index 0 belongs to A and index 1 to B, in the order of the manifold's bodies, which is
      // also the order of `a` and `b`.
      c.keyA = a->KeyOf(cp.m_index0);
      c.keyB = b->KeyOf(cp.m_index1);
      if (trigger) {
        bool seen = false;
        // The search covers just the contacts this manifold added, which keeps it short. For a
        // trigger with four overlapping points on the same two shapes, the first is reported and
        // three are dropped.
        for (size_t k = firstOfManifold; k < result.contacts.size() && !seen; ++k) {
          seen = result.contacts[k].keyA == c.keyA && result.contacts[k].keyB == c.keyB;
        }
        if (seen) {
          continue;
        }
      }
      c.objectA = a->handle;
      c.objectB = b->handle;
      c.point = FromBullet((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5));
      c.normal = FromBullet(cp.m_normalWorldOnB);
      c.separation = cp.getDistance();
      c.impulse = cp.m_appliedImpulse;
      c.trigger = trigger;
      result.contacts.push_back(c);
    }
  }
}

void BulletPhysicsBackend::CollectBrokenJoints(float deltaTime, PhysicsStepResult& result) {
  (void)deltaTime;
  for (Joint& joint : m_joints) {
    // Skips free slots, joints that are not attached, unbreakable ones (no feedback) and those
    // reported already, so a joint is announced as broken once.
    if (joint.id.IsNull() || !joint.inWorld || !joint.feedback || joint.broken) {
      continue;
    }
    const btJointFeedback& fb = *joint.feedback;
    const btRigidBody& ra = joint.constraint->getRigidBodyA();
    btVector3 anchor = joint.desc.type == PhysicsJointType::Distance
                           ? static_cast<BulletDistanceConstraint*>(joint.constraint.get())->GetWorldPivotA()
                           : static_cast<btGeneric6DofSpring2Constraint*>(joint.constraint.get())
                                 ->getCalculatedTransformA()
                                 .getOrigin();
    // Torque about the anchor: the solver reports it about the centre of mass.
    btVector3 torque =
        fb.m_appliedTorqueBodyA - (anchor - ra.getCenterOfMassPosition()).cross(fb.m_appliedForceBodyA);
    // Moving the torque to the anchor removes the part that comes from the force's lever arm. A
    // force of (0, 10, 0) at an anchor 0.5 m along x gives a torque of 5 about z at the centre of
    // mass; subtracting 0.5 * 10 leaves 0, so a straight pull does not count as twisting. An
    // infinite limit is not exceeded.
    if (fb.m_appliedForceBodyA.length() > joint.desc.breakForce || torque.length() > joint.desc.breakTorque) {
      joint.broken = true;
      // The constraint is switched off but stays in the world until `DetachJoint`. The broken mark
      // keeps `AttachJoint` from bringing it back.
      joint.constraint->setEnabled(false);
      result.brokenJoints.push_back(joint.id);
    }
  }
}

// Gives a length past which a ray from `origin` can meet nothing, so that an endless query gets a
// finite end point and its hit fractions keep their precision.
float BulletPhysicsBackend::RayLimit(const btVector3& origin) const {
  btVector3 min;
  btVector3 max;
  m_broadphase->getBroadphaseAabb(min, max);
  // Written as a negated comparison so that bounds that are not numbers are caught along with
  // inverted ones.
  if (!(min.x() <= max.x())) {
    return 1.0f;
  }
  btVector3 centre = (min + max) * btScalar(0.5);
  // Distance to the centre plus half the diagonal reaches the farthest corner at least. From 30 m
  // away, with a diagonal of 20 m, the limit is 30 + 10 + 1 = 41 m.
  return (origin - centre).length() + (max - min).length() * btScalar(0.5) + 1.0f;
}

void BulletPhysicsBackend::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const PhysicsQueryFilter& filter, std::vector<PhysicsHit>& hits) {
  // The negated test turns away zero, negative and not-a-number distances together. Hits already
  // in the caller's list are kept.
  if (!m_world || !(maxDistance > 0.0f)) {
    return;
  }
  btVector3 from = ToBullet(origin);
  float length = std::min(maxDistance, RayLimit(from));
  // `direction` is expected to have length 1; one of length 2 would make the ray reach twice as
  // far as asked.
  btVector3 to = from + ToBullet(direction) * length;
  BulletRayCallback callback(filter, hits, from, to);
  m_world->rayTest(from, to, callback);
}

void BulletPhysicsBackend::Sweep(const PhysicsShape& shape, const Vector3& position,
                                 const Quaternion& rotation, const Vector3& direction, float maxDistance,
                                 const PhysicsQueryFilter& filter, std::vector<PhysicsHit>& hits) {
  if (!m_world) {
    return;
  }
  // Marks where this query's hits begin, so that what the caller had in the list before is neither
  // changed nor removed.
  size_t first = hits.size();
  Overlap(shape, position, rotation, filter, hits);
  for (size_t i = first; i < hits.size(); ++i) {
    // A shape that starts inside another has no surface it ran into, so the normal is set against
    // the direction of travel.
    hits[i].normal = -direction;
  }
  size_t overlapping = hits.size();
  // A sweep over no distance is just the overlap test, whose hits are already in the list.
  if (!(maxDistance > 0.0f)) {
    return;
  }
  std::unique_ptr<btConvexShape> cast = BulletQueryShape(shape);
  btTransform start = ToBullet(position, rotation);
  float length = std::min(maxDistance, RayLimit(start.getOrigin()));
  btTransform end = start;
  end.setOrigin(start.getOrigin() + ToBullet(direction) * length);
  // `length` must be the same one the end pose was made with, since the callback multiplies
  // Bullet's fraction by it to get the distance.
  BulletSweepCallback callback(filter, hits, length);
  m_world->convexSweepTest(cast.get(), start, end, callback, 0);
  // Shapes overlapped at the start are reported once, at distance 0.
  auto startsInside = [&](uint32_t key) {
    for (size_t i = first; i < overlapping; ++i) {
      if (hits[i].key == key) {
        return true;
      }
    }
    return false;
  };
  // Packs the kept hits together in place. If key 5 overlapped at the start and the sweep then met
  // 5 and 7, the 5 is skipped, 7 moves into its place and the resize cuts off the rest.
  size_t write = overlapping;
  for (size_t i = overlapping; i < hits.size(); ++i) {
    if (!startsInside(hits[i].key)) {
      hits[write++] = hits[i];
    }
  }
  hits.resize(write);
}

void BulletPhysicsBackend::Overlap(const PhysicsShape& shape, const Vector3& position,
                                   const Quaternion& rotation, const PhysicsQueryFilter& filter,
                                   std::vector<PhysicsHit>& hits) {
  if (!m_world) {
    return;
  }
  std::unique_ptr<btConvexShape> probeShape = BulletQueryShape(shape);
  // The probe lives on the stack and is not added to the world. Its address is how the callback
  // tells which side of a pair is the query, and the shape is declared before it so that it
  // outlives it.
  btCollisionObject probe;
  probe.setCollisionShape(probeShape.get());
  probe.setWorldTransform(ToBullet(position, rotation));
  BulletOverlapCallback callback(filter, hits, &probe);
  m_world->contactTest(&probe, callback);
}

}  // namespace engine
