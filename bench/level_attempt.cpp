// A ten-second attempt at the shipped level with the most bodies and triggers, played headless by
// the simulator (engine frames with every game component: level session, body parts, triggers,
// camera, movers), side by side with Bullet alone stepping the same bodies, colliders, triggers and
// joints for the same ten seconds, copied from the running level in the frame after the push.
//
// Both report `us_per_sim_second`: wall-clock microseconds per simulated second. The game's figure
// includes everything a frame does (input, clocks, hooks, physics layer, notifications), not the
// content loading (a separate figure: time `pratfall sim`, see docs/levels.md).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Sim.h"
#include "bench/BenchBulletWorld.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/PhysicsBackendTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/LevelManager.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Times the same level twice: once as full game frames through Sim::Simulate, once as bare Bullet
// steps on a copy of its physics. Both benchmarks take their options from LevelBenchOptions, which
// picks the heaviest level from a content database loaded once and shared. For the bare run, a
// short attempt is simulated first, and its afterPush hook hands the live level to
// LevelBenchRawWorld::CopyFrom. That copy has to be finished before the clock starts, and from
// then on the raw world steps without the engine. Each benchmark measures its own span and reports
// it as manual time.
constexpr float kLevelBenchSeconds = 10.0f;
constexpr float kLevelBenchStep = 0.02f;
// Bullet multiplies the friction of the two touching objects, so giving each the square root makes
// every contact between copied objects come out at 0.6.
const float kLevelBenchFriction = std::sqrt(0.6f);

// Loaded on the first call and kept for the whole process, so both benchmarks and all their
// iterations share one database. The first call comes from LevelBenchOptions, outside the timed
// spans.
const std::shared_ptr<engine::AssetDatabase>& LevelBenchContent() {
  static const std::shared_ptr<engine::AssetDatabase> assets = [] {
    engine::LogCapture quiet;
    auto loaded = std::make_shared<engine::AssetDatabase>(PF_SOURCE_DIR "/content");
    loaded->LoadAll();
    return loaded;
  }();
  return assets;
}

/// Rigid bodies plus trigger volumes of a template, inactive objects included.
int LevelBenchWeight(const engine::GameObject& root) {
  std::vector<engine::Rigidbody*> bodies;
  std::vector<engine::Collider*> colliders;
  root.GetComponentsInChildren(bodies, true);
  root.GetComponentsInChildren(colliders, true);
  return static_cast<int>(bodies.size() +
                          std::count_if(colliders.begin(), colliders.end(),
                                        [](const engine::Collider* c) { return c->IsTrigger(); }));
}

/// The index of the shipped level with the most bodies and triggers (the first of equals).
int LevelBenchPick() {
  const auto& assets = LevelBenchContent();
  auto scene = assets->Load<engine::Template>(assets->Project().Scenes().at(1));
  const engine::Transform& root = scene->Root()->GetTransform();
  for (int i = 0; i < root.GetChildCount(); ++i) {
    if (auto* levels = root.GetChild(i)->GetGameObject().GetComponent<helperkit::ScenePrefabManager>()) {
      int best = 0;
      // Starts below zero so that even a level of weight 0 is taken; the strict comparison below
      // then keeps the earlier of two equal levels.
      int bestWeight = -1;
      for (int level = 0; level < levels->SceneCount(); ++level) {
        const int weight = LevelBenchWeight(*levels->GetScenePrefab(level)->Root());
        if (weight > bestWeight) {
          best = level;
          bestWeight = weight;
        }
      }
      return best;
    }
  }
  return 0;
}

// The game benchmark uses these options unchanged. The raw one shortens the time cap and adds a
// hook, since it needs the attempt just as a source to copy from.
pratfall::Sim::Options LevelBenchOptions() {
  pratfall::Sim::Options options;
  options.level = LevelBenchPick();
  options.power = 1.0f;
  options.contentDir = PF_SOURCE_DIR "/content";
  options.assets = LevelBenchContent();
  options.timeCap = kLevelBenchSeconds;
  options.runToTimeCap = true;
  return options;
}

btVector3 LevelBenchBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}

btTransform LevelBenchBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), LevelBenchBt(position));
}

// Builds the joint's rotation from two directions that need not be perpendicular or of unit
// length. The part of secondary along the axis is removed: axis (2, 0, 0) with secondary (1, 1, 0)
// gives x = (1, 0, 0) and y = (0, 1, 0).
Quaternion LevelBenchJointFrame(Vector3 axis, Vector3 secondary) {
  Vector3 x = axis.Normalized();
  Vector3 y = (secondary - x * Vector3::Dot(secondary, x)).Normalized();
  // A secondary direction that is zero or parallel to the axis leaves nothing after the
  // subtraction, so a perpendicular is chosen instead.
  if (y.SqrMagnitude() == 0.0f) {
    y = Vector3::AnyPerpendicular(x);
  }
  return Quaternion::LookRotation(Vector3::Cross(x, y), y);
}

/// A Bullet shape for one collider's description; meshes become their hull.
std::unique_ptr<btCollisionShape> LevelBenchShape(const engine::PhysicsShape& shape) {
  switch (shape.type) {
    case engine::PhysicsShapeType::Box:
      return std::make_unique<btBoxShape>(LevelBenchBt(shape.halfExtents));
    case engine::PhysicsShapeType::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case engine::PhysicsShapeType::Capsule: {
      // Bullet wants the length of the cylinder between the caps, not the full height: height 2
      // with radius 0.5 gives 1. A capsule shorter than its two caps is clamped to 0 and becomes a
      // sphere.
      const float cylinder = std::max(0.0f, shape.height - 2.0f * shape.radius);
      if (shape.axis == 0) {
        return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      }
      if (shape.axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      }
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
    default: {
      auto hull = std::make_unique<btConvexHullShape>();
      if (shape.mesh) {
        for (const Vector3& v : shape.mesh->vertices) {
          // The scale is baked into the points. Passing false puts off the bounding box, which is
          // then computed once after the loop instead of for each vertex.
          hull->addPoint(LevelBenchBt(Vector3::Scale(v, shape.meshScale)), false);
        }
      }
      hull->recalcLocalAabb();
      return hull;
    }
  }
}

/// Bullet alone with a copy of the running level's physics: static colliders and triggers, every
/// simulated body (poses, velocities, masses, inertia, damping, sleeping thresholds, friction) and
/// every joint with its limits, with the engine's gravity and solver iterations.
class LevelBenchRawWorld : public BenchBulletWorld {
 public:
  // Copies in three passes: colliders without a body, then bodies with their colliders, then
  // joints, which need the bodies to exist already. It reads live poses and velocities, so it has
  // to run while the attempt is still going. The Bullet objects take values and keep no pointer to
  // engine objects, so the level may go away afterwards. Call it once on a fresh world, as the
  // body count covers a single call.
  void CopyFrom(const engine::GameObject& level, engine::PhysicsWorld& world) {
    std::vector<engine::Collider*> colliders;
    level.GetComponentsInChildren(colliders);
    for (engine::Collider* collider : colliders) {
      engine::PhysicsShape shape;
      // Colliders that belong to a rigidbody are left out here because the second pass puts them
      // into that body's compound shape; adding them twice would give the body a fixed double.
      if (!collider->IsEnabled() || collider->GetAttachedRigidbody() != nullptr ||
          !collider->DescribeShape(shape)) {
        continue;
      }
      const engine::Transform& t = collider->GetTransform();
      std::unique_ptr<btCollisionShape> made = LevelBenchShape(shape);
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(made.get());
      // The collider's description is relative to its object, so the object's pose is applied
      // first and the shape's own offset within it.
      object->setWorldTransform(LevelBenchBt(t.GetPosition(), t.GetRotation()) *
                                LevelBenchBt(shape.position, shape.rotation));
      object->setFriction(kLevelBenchFriction);
      if (collider->IsTrigger()) {
        // The flag is added to the existing ones, which keeps the static flag a new collision
        // object starts with. Overlaps are still found, but they push nothing.
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      }
      m_world.addCollisionObject(object.get());
      // Bullet stores raw pointers, so the shape and the object have to live as long as the world.
      // Moving the unique_ptr into the vector does not move what it points to.
      m_shapes.push_back(std::move(made));
      m_statics.push_back(std::move(object));
    }

    std::vector<engine::Rigidbody*> bodies;
    level.GetComponentsInChildren(bodies);
    std::vector<btRigidBody*> bullet;
    std::vector<btTransform> frames;
    for (engine::Rigidbody* body : bodies) {
      engine::MassProperties mass = world.GetMassProperties(*body);
      const engine::Transform& t = body->GetTransform();
      // Bullet places a body's origin at its centre of mass, with the axes along the principal
      // axes of inertia, while the engine's pose is that of the object. With the object at (0, 5,
      // 0) and the centre of mass at (0, 1, 0) within it, the frame sits at (0, 6, 0). Shapes and
      // joints below have to be given relative to this frame.
      const btTransform frame = LevelBenchBt(t.GetPosition(), t.GetRotation()) *
                                LevelBenchBt(mass.centerOfMass, mass.inertiaRotation);
      std::vector<engine::Collider*> own;
      world.GetColliders(*body, own);
      auto compound = std::make_unique<btCompoundShape>(false);
      // Ends up true when the body has colliders and every one that could be described is a
      // trigger. One solid collider is enough to keep the whole body solid, because Bullet's flag
      // applies to the body and not to its parts.
      bool trigger = !own.empty();
      for (engine::Collider* collider : own) {
        engine::PhysicsShape shape;
        if (!collider->DescribeShape(shape)) {
          continue;
        }
        trigger = trigger && collider->IsTrigger();
        const engine::Transform& ct = collider->GetTransform();
        // Goes from the body's frame to the world and back down to the shape. In the example
        // above, a collider at the object's own origin lands at (0, -1, 0).
        const btTransform local = frame.inverse() * LevelBenchBt(ct.GetPosition(), ct.GetRotation()) *
                                  LevelBenchBt(shape.position, shape.rotation);
        std::unique_ptr<btCollisionShape> part = LevelBenchShape(shape);
        compound->addChildShape(local, part.get());
        m_shapes.push_back(std::move(part));
      }
      const bool kinematic = body->GetIsKinematic();
      // Bullet takes mass 0 to mean that forces cannot move the body, which is what a kinematic
      // body needs; its inertia is zero for the same reason.
      const float bodyMass = kinematic ? 0.0f : body->GetMass();
      btRigidBody::btRigidBodyConstructionInfo info(
          bodyMass, nullptr, compound.get(), kinematic ? btVector3(0, 0, 0) : LevelBenchBt(mass.inertia));
      auto made = std::make_unique<btRigidBody>(info);
      made->setCenterOfMassTransform(frame);
      // Bullet multiplies velocity by (1 - damping) raised to the step time, so this form makes
      // the factor exp(-drag * step). Drag 0.5 over 0.02 s gives exp(-0.01), about 0.99.
      made->setDamping(1.0f - std::exp(-body->GetDrag()), 1.0f - std::exp(-body->GetAngularDrag()));
      made->setSleepingThresholds(0.15f, 0.15f);
      made->setFriction(kLevelBenchFriction);
      if (kinematic) {
        made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps the body from falling asleep. Its pose stays as copied, since the bare run has no
        // game code to move it.
        made->setActivationState(DISABLE_DEACTIVATION);
      } else {
        made->setLinearVelocity(LevelBenchBt(body->GetVelocity()));
        made->setAngularVelocity(LevelBenchBt(body->GetAngularVelocity()));
        if (!body->GetUseGravity()) {
          made->setGravity(btVector3(0, 0, 0));
        }
      }
      if (trigger) {
        made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      }
      // The flags have to be set by now, because addRigidBody reads them to choose the collision
      // group: static and kinematic bodies are not tested against each other.
      m_world.addRigidBody(made.get());
      if (!kinematic && !body->GetUseGravity()) {
        // Adding a body gives it the world's gravity, so the zero has to be set after that call to
        // last.
        made->setGravity(btVector3(0, 0, 0));
      }
      // bodies, bullet and frames are parallel: the loop skips no body, so one index fits all
      // three. The joint pass depends on this, and a skipped body would tie joints to the wrong
      // ones.
      bullet.push_back(made.get());
      frames.push_back(frame);
      m_shapes.push_back(std::move(compound));
      m_bodies.push_back(std::move(made));
    }

    // A body that is not in the list, or a null one, gives bodies.size(), which the checks below
    // recognise as out of range.
    auto indexOf = [&bodies](const engine::Rigidbody* body) {
      return static_cast<size_t>(std::find(bodies.begin(), bodies.end(), body) - bodies.begin());
    };
    std::vector<engine::Joint*> joints;
    level.GetComponentsInChildren(joints);
    for (engine::Joint* joint : joints) {
      const size_t own = indexOf(joint->GetComponent<engine::Rigidbody>());
      if (own >= bullet.size()) {
        continue;
      }
      const size_t other = indexOf(joint->GetConnectedBody());
      engine::PhysicsJointDesc desc;
      joint->DescribeJoint(desc);
      const engine::Transform& t = joint->GetTransform();
      // The joint's pose in the world: the object's pose, then the anchor and the joint's axes
      // within it.
      const btTransform jointPose =
          LevelBenchBt(t.GetPosition(), t.GetRotation()) *
          LevelBenchBt(joint->GetAnchor(),
                       LevelBenchJointFrame(joint->GetAxis(), joint->GetFrameSecondaryAxis()));
      const btTransform frameA = frames[own].inverse() * jointPose;
      std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
      if (other < bullet.size()) {
        // The same joint pose seen from the other body, carried over through both bodies' current
        // poses. The two frames therefore coincide at the moment of copying, and the joint starts
        // without an error to correct.
        const btTransform frameB = bullet[other]->getCenterOfMassTransform().inverse() *
                                   bullet[own]->getCenterOfMassTransform() * frameA;
        constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*bullet[own], *bullet[other], frameA,
                                                                      frameB, RO_XYZ);
      } else {
        // With no connected body among the copied ones, the joint holds its body to a fixed point
        // in the world.
        constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*bullet[own], frameA, RO_XYZ);
      }
      for (int axis = 0; axis < 6; ++axis) {
        // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, so axis 4 reads
        // angular[1].
        const engine::PhysicsJointAxis& row = axis < 3 ? desc.linear[axis] : desc.angular[axis - 3];
        constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        constraint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
        if (row.motion == engine::JointMotion::Limited) {
          // Bullet reads a lower limit above the upper one as free and equal limits as locked. The
          // max keeps a limited axis from turning free by accident: limits 2 and 1 become 2 and 2.
          // The free and locked branches below use the same convention on purpose.
          constraint->setLimit(axis, row.lower, std::max(row.lower, row.upper));
        } else if (row.motion == engine::JointMotion::Free) {
          constraint->setLimit(axis, 1, -1);
        } else {
          constraint->setLimit(axis, 0, 0);
        }
      }
      // True turns off collisions between the two linked bodies, which often overlap at the joint.
      m_world.addConstraint(constraint.get(), true);
      m_joints.push_back(std::move(constraint));
    }
    m_bodyCount = static_cast<int>(bullet.size());
  }

  // With 0 as the maximum of substeps, Bullet takes exactly one step of the given length per call,
  // without accumulating time or interpolating.
  [[gnu::noinline]] void Step() { m_world.stepSimulation(kLevelBenchStep, 0, kLevelBenchStep); }
  int BodyCount() const { return m_bodyCount; }
  int StaticCount() const { return static_cast<int>(m_statics.size()); }
  int JointCount() const { return static_cast<int>(m_joints.size()); }

 private:
  int m_bodyCount = 0;
};

void BM_LevelAttemptGame(benchmark::State& state) {
  pratfall::Sim::Options options = LevelBenchOptions();
  double seconds = 0.0;
  for (auto _ : state) {
    pratfall::Sim::Report report;
    std::vector<std::string> errors;
    engine::LogCapture quiet;
    // The report, the error list and the log capture are made before the clock starts, so the
    // measured span holds the simulation alone.
    const auto start = std::chrono::steady_clock::now();
    const int code = pratfall::Sim::Simulate(options, report, errors);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 0) {
      state.SkipWithError(errors.empty() ? "the attempt failed" : errors.front().c_str());
      return;
    }
    state.SetIterationTime(elapsed);
    seconds = report.seconds;
  }
  state.counters["level"] = options.level + 1;
  state.counters["sim_seconds"] = seconds;
  // The rate is iterations times this value over the measured time, and kInvert turns it round.
  // Ten simulated seconds in 0.05 s give 10e-6 / 0.05 = 0.0002, inverted 5000 microseconds per
  // simulated second.
  state.counters["us_per_sim_second"] = benchmark::Counter(
      seconds * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LevelAttemptRawBullet(benchmark::State& state) {
  pratfall::Sim::Options options = LevelBenchOptions();
  // 10 / 0.02 gives 500 steps. Rounding matters because 0.02 has no exact float form, and cutting
  // off a quotient just under 500 would lose a step.
  const int steps = static_cast<int>(std::lround(kLevelBenchSeconds / kLevelBenchStep));
  int bodies = 0;
  int statics = 0;
  int joints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh world for each iteration, so that each one starts from the state after the push and
    // not from where the last one came to rest.
    auto raw = std::make_unique<LevelBenchRawWorld>();
    // Copy the level in the frame after the push, then end the attempt there.
    options.timeCap = 3.0f;
    options.runToTimeCap = false;
    // Set anew in each iteration and called from within Simulate below, while raw is alive. If the
    // level or the physics world is absent, raw stays empty and the body counter shows 0.
    options.afterPush = [&raw] {
      game::LevelManager* level = game::LevelManager::Instance();
      auto* world = engine::Engine::Get().GetSystem<engine::PhysicsWorld>();
      if (level != nullptr && world != nullptr) {
        raw->CopyFrom(level->GetGameObject(), *world);
      }
    };
    {
      // The inner scope ends the report, the errors and the log capture before the timed part
      // begins.
      pratfall::Sim::Report report;
      std::vector<std::string> errors;
      engine::LogCapture quiet;
      pratfall::Sim::Simulate(options, report, errors);
    }
    bodies = raw->BodyCount();
    statics = raw->StaticCount();
    joints = raw->JointCount();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      raw->Step();
    }
    // Just the steps are measured. Building the copy comes before the start and raw is destroyed
    // after this line, so neither counts.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["level"] = options.level + 1;
  state.counters["bodies"] = bodies;
  state.counters["static_colliders"] = statics;
  state.counters["joints"] = joints;
  state.counters["us_per_sim_second"] = benchmark::Counter(
      kLevelBenchSeconds * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Both benchmarks set their own iteration time, which the library uses only when manual time is
// asked for.
BENCHMARK(BM_LevelAttemptGame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelAttemptRawBullet)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
