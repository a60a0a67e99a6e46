// One physics step of limp 15-body figures (capsules joined by character and hinge joints) tumbling
// onto a level of 50 static boxes, through the engine's physics layer (engine, PhysicsWorld and
// components, stepped with the world's OnPhysicsStep) and, for comparison, through Bullet alone
// with the same bodies, shapes, joints and solver settings built directly.
//
// The second pair does the same with the game's own player character, loaded from content
// (characters/ragdoll, killed so it is limp): Bullet alone is handed exactly the bodies, shapes,
// joints and solver iterations the layer built from it. BM_RagdollCapacity steps ever more of
// them to find how many one 16.7 ms frame holds (`ragdolls_per_frame`), and BM_RagdollRestingCost
// pairs their step while they tumble with their step once they all sleep.
//
// Each benchmark iteration drops the figures afresh and times kBenchSteps steps (falling, impacts,
// settling); the reported time is that of the whole run of steps, `us_per_step` the mean of one.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/EngineBuilder.h"
#include "bench/BenchBulletWorld.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int kBenchSteps = 150;
constexpr float kBenchStep = 0.02f;
// Bullet multiplies the two frictions; sqrt(0.6) on both sides gives the engine's default 0.6.
const float kBenchFriction = std::sqrt(0.6f);

enum class BenchJoint { None, Character, Hinge };

/// One part of a figure, standing, relative to its parent part.
struct BenchPart {
  int parent;
  Vector3 offset;  // from the parent part's origin
  float radius;
  float height;
  int direction;
  float mass;
  BenchJoint joint;
  Vector3 anchor;  // in the part's own space
  Vector3 axis;
  Vector3 secondary;
  float low;  // twist or hinge limits, degrees
  float high;
  float swing;
};

const std::vector<BenchPart>& BenchFigure() {
  // clang-format off
  static const std::vector<BenchPart> parts = {
      // parent, offset, radius, height, axis, mass, joint, anchor, joint axis, swing axis, low, high, swing
      {-1, Vector3(0, 0, 0), 0.15f, 0.35f, 0, 3.0f, BenchJoint::None, Vector3(), Vector3(), Vector3(), 0, 0, 0},  // pelvis
      {0, Vector3(0, 0.2f, 0), 0.14f, 0.30f, 0, 2.5f, BenchJoint::Character, Vector3(0, -0.1f, 0), Vector3::Up(), Vector3::Right(), -20, 20, 30},  // spine
      {1, Vector3(0, 0.2f, 0), 0.15f, 0.40f, 0, 3.0f, BenchJoint::Character, Vector3(0, -0.1f, 0), Vector3::Up(), Vector3::Right(), -20, 20, 30},  // chest
      {2, Vector3(0, 0.2f, 0), 0.05f, 0.15f, 1, 0.5f, BenchJoint::Character, Vector3(0, -0.07f, 0), Vector3::Up(), Vector3::Right(), -30, 30, 30},  // neck
      {3, Vector3(0, 0.17f, 0), 0.11f, 0.25f, 1, 1.5f, BenchJoint::Character, Vector3(0, -0.1f, 0), Vector3::Up(), Vector3::Right(), -40, 40, 40},  // head
      {2, Vector3(-0.32f, 0.1f, 0), 0.05f, 0.30f, 0, 1.0f, BenchJoint::Character, Vector3(0.15f, 0, 0), Vector3::Left(), Vector3::Up(), -70, 70, 80},  // left upper arm
      {5, Vector3(-0.3f, 0, 0), 0.045f, 0.28f, 0, 0.8f, BenchJoint::Hinge, Vector3(0.15f, 0, 0), Vector3::Up(), Vector3(), -120, 0, 0},  // left forearm
      {6, Vector3(-0.22f, 0, 0), 0.04f, 0.12f, 0, 0.3f, BenchJoint::Character, Vector3(0.08f, 0, 0), Vector3::Left(), Vector3::Up(), -40, 40, 40},  // left hand
      {2, Vector3(0.32f, 0.1f, 0), 0.05f, 0.30f, 0, 1.0f, BenchJoint::Character, Vector3(-0.15f, 0, 0), Vector3::Right(), Vector3::Up(), -70, 70, 80},  // right upper arm
      {8, Vector3(0.3f, 0, 0), 0.045f, 0.28f, 0, 0.8f, BenchJoint::Hinge, Vector3(-0.15f, 0, 0), Vector3::Up(), Vector3(), 0, 120, 0},  // right forearm
      {9, Vector3(0.22f, 0, 0), 0.04f, 0.12f, 0, 0.3f, BenchJoint::Character, Vector3(-0.08f, 0, 0), Vector3::Right(), Vector3::Up(), -40, 40, 40},  // right hand
      {0, Vector3(-0.12f, -0.27f, 0), 0.07f, 0.40f, 1, 2.0f, BenchJoint::Character, Vector3(0, 0.2f, 0), Vector3::Down(), Vector3::Right(), -30, 30, 60},  // left thigh
      {11, Vector3(0, -0.42f, 0), 0.06f, 0.40f, 1, 1.5f, BenchJoint::Hinge, Vector3(0, 0.2f, 0), Vector3::Right(), Vector3(), 0, 130, 0},  // left shin
      {0, Vector3(0.12f, -0.27f, 0), 0.07f, 0.40f, 1, 2.0f, BenchJoint::Character, Vector3(0, 0.2f, 0), Vector3::Down(), Vector3::Right(), -30, 30, 60},  // right thigh
      {13, Vector3(0, -0.42f, 0), 0.06f, 0.40f, 1, 1.5f, BenchJoint::Hinge, Vector3(0, 0.2f, 0), Vector3::Right(), Vector3(), 0, 130, 0},  // right shin
  };
  // clang-format on
  return parts;
}

/// A static box of the level: centre, size and turn about y.
struct BenchBox {
  Vector3 centre;
  Vector3 size;
  float yaw;
};

std::vector<BenchBox> BenchLevel() {
  std::vector<BenchBox> boxes;
  boxes.push_back({Vector3(0, -0.5f, 0), Vector3(80, 1, 80), 0});
  for (int i = 0; i < 49; ++i) {
    float x = -21.0f + 6.0f * static_cast<float>(i % 7);
    float z = -21.0f + 6.0f * static_cast<float>(i / 7);
    float h = 0.4f + 0.3f * static_cast<float>(i % 4);
    boxes.push_back(
        {Vector3(x, h * 0.5f, z), Vector3(2.0f + 0.5f * (i % 3), h, 1.5f + 0.5f * (i % 2)), 15.0f * (i % 6)});
  }
  return boxes;
}

/// Where figure `i` starts: spread over the level, at staggered heights, turned.
void BenchFigurePose(int i, Vector3& position, Quaternion& rotation) {
  // Ten by ten over the level; every further hundred 3 m above the last, falling onto it.
  position = Vector3(-24.0f + 4.8f * static_cast<float>(i % 10),
                     2.5f + 0.7f * static_cast<float>(i % 4) + 3.0f * static_cast<float>(i / 100),
                     -24.0f + 4.8f * static_cast<float>((i / 10) % 10));
  rotation = Quaternion::Euler(70.0f + 13.0f * static_cast<float>(i % 5), 37.0f * static_cast<float>(i),
                               11.0f * (i % 3));
}

/// The figure's parts in world space, given its root pose (parts are not turned relative to it).
std::vector<Vector3> BenchPartPositions(const Vector3& root, const Quaternion& rotation) {
  const auto& parts = BenchFigure();
  std::vector<Vector3> local(parts.size());
  for (size_t p = 0; p < parts.size(); ++p) {
    local[p] =
        parts[p].parent < 0 ? parts[p].offset : local[static_cast<size_t>(parts[p].parent)] + parts[p].offset;
  }
  std::vector<Vector3> world(parts.size());
  for (size_t p = 0; p < parts.size(); ++p) {
    world[p] = root + rotation * local[p];
  }
  return world;
}

// --- Through the engine's physics layer ------------------------------------------------------

/// The solver as Bullet has it, without the layer's additions (speculative contacts, the ground
/// and position passes): the step as it was before them, for the cost they add.
engine::PhysicsSolverSettings BenchPlainSolver() {
  engine::PhysicsSolverSettings settings;
  settings.speculativeContacts = false;
  settings.groundPasses = 0;
  settings.positionIterations = 0;
  return settings;
}

/// An engine with a physics world (the game's solver settings unless told) and the level's
/// static boxes.
class BenchLayerLevel {
 public:
  explicit BenchLayerLevel(std::shared_ptr<engine::AssetDatabase> assets = nullptr,
                           const engine::PhysicsSolverSettings& settings = {}) {
    engine::EngineConfig config;
    config.utcStartTicks = 0;
    m_engine = pratfall::EngineBuilder(config).WithAssets(std::move(assets)).WithPhysics().Build();
    m_world = m_engine->GetSystem<engine::PhysicsWorld>();
    m_world->SetSolverSettings(settings);
    for (const BenchBox& b : BenchLevel()) {
      engine::GameObject* o = engine::GameObject::Create("Box");
      o->GetTransform().SetPositionAndRotation(b.centre, Quaternion::Euler(0, b.yaw, 0));
      o->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    }
  }
  // Out of line so an instruction count can collect exactly the stepping (callgrind --toggle-collect).
  [[gnu::noinline]] void Step() { m_world->OnPhysicsStep(kBenchStep); }
  /// One whole engine frame (hooks, Start, the physics steps that fit).
  void Frame() { m_engine->RunFrame(); }
  engine::PhysicsWorld& World() { return *m_world; }

 private:
  engine::LogCapture m_quiet;
  std::unique_ptr<engine::Engine> m_engine;
  engine::PhysicsWorld* m_world = nullptr;
};

class BenchLayerScene : public BenchLayerLevel {
 public:
  explicit BenchLayerScene(int figures) {
    const auto& parts = BenchFigure();
    for (int f = 0; f < figures; ++f) {
      Vector3 root;
      Quaternion rotation;
      BenchFigurePose(f, root, rotation);
      std::vector<Vector3> world = BenchPartPositions(root, rotation);
      std::vector<engine::GameObject*> objects;
      for (size_t p = 0; p < parts.size(); ++p) {
        const BenchPart& part = parts[p];
        engine::GameObject* o = engine::GameObject::Create("Part");
        if (part.parent >= 0) {
          o->GetTransform().SetParent(&objects[static_cast<size_t>(part.parent)]->GetTransform(), false);
        }
        o->GetTransform().SetPositionAndRotation(world[p], rotation);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(part.radius);
        capsule->SetHeight(part.height);
        capsule->SetDirection(part.direction);
        o->AddComponent<engine::Rigidbody>()->SetMass(part.mass);
        objects.push_back(o);
        if (part.joint == BenchJoint::Character) {
          auto* joint = o->AddComponent<engine::CharacterJoint>();
          joint->SetAnchor(part.anchor);
          joint->SetAxis(part.axis);
          joint->SetSwingAxis(part.secondary);
          joint->SetLowTwistLimit(engine::SoftJointLimit{part.low, 0, 0});
          joint->SetHighTwistLimit(engine::SoftJointLimit{part.high, 0, 0});
          joint->SetSwing1Limit(engine::SoftJointLimit{part.swing, 0, 0});
          joint->SetSwing2Limit(engine::SoftJointLimit{part.swing, 0, 0});
          joint->SetConnectedBody(
              objects[static_cast<size_t>(part.parent)]->GetComponent<engine::Rigidbody>());
        } else if (part.joint == BenchJoint::Hinge) {
          auto* joint = o->AddComponent<engine::HingeJoint>();
          joint->SetAnchor(part.anchor);
          joint->SetAxis(part.axis);
          joint->SetUseLimits(true);
          engine::JointLimits limits;
          limits.min = part.low;
          limits.max = part.high;
          joint->SetLimits(limits);
          joint->SetConnectedBody(
              objects[static_cast<size_t>(part.parent)]->GetComponent<engine::Rigidbody>());
        }
      }
    }
    World().SyncTransforms();  // everything built before the clock starts
  }
};

// --- Bullet alone ----------------------------------------------------------------------------

btVector3 BenchBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
btQuaternion BenchBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

/// The joint frame whose x axis is `axis` and y axis as near `secondary` as possible.
Quaternion BenchJointFrame(Vector3 axis, Vector3 secondary) {
  Vector3 x = axis.Normalized();
  Vector3 y = (secondary - x * Vector3::Dot(secondary, x)).Normalized();
  if (y.SqrMagnitude() == 0.0f) {
    y = Vector3::AnyPerpendicular(x);
  }
  return Quaternion::LookRotation(Vector3::Cross(x, y), y);
}

/// A Bullet world with the level's static boxes and the engine's solver settings.
class BenchRawLevel : public BenchBulletWorld {
 public:
  BenchRawLevel() {
    for (const BenchBox& b : BenchLevel()) {
      auto shape = std::make_unique<btBoxShape>(BenchBt(b.size * 0.5f));
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(btTransform(BenchBt(Quaternion::Euler(0, b.yaw, 0)), BenchBt(b.centre)));
      object->setFriction(kBenchFriction);
      m_world.addCollisionObject(object.get());
      m_shapes.push_back(std::move(shape));
      m_statics.push_back(std::move(object));
    }
  }
  [[gnu::noinline]] void Step() { m_world.stepSimulation(kBenchStep, 0, kBenchStep); }

 protected:
  /// A body as the engine makes one: damping, sleeping thresholds and friction.
  btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const Vector3& inertia,
                       const btTransform& frame, float drag, float angularDrag) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), BenchBt(inertia));
    auto body = std::make_unique<btRigidBody>(info);
    body->setCenterOfMassTransform(frame);
    body->setDamping(1.0f - std::exp(-drag), 1.0f - std::exp(-angularDrag));
    body->setSleepingThresholds(0.15f, 0.15f);
    body->setFriction(kBenchFriction);
    m_world.addRigidBody(body.get());
    m_shapes.push_back(std::move(shape));
    m_bodies.push_back(std::move(body));
    return *m_bodies.back();
  }
  /// A six-axis joint from `child` to `parent` with the engine's limit settings; the rows are
  /// set by the caller.
  btGeneric6DofSpring2Constraint& AddJoint(btRigidBody& child, btRigidBody& parent,
                                           const btTransform& frameA) {
    btTransform frameB =
        parent.getCenterOfMassTransform().inverse() * child.getCenterOfMassTransform() * frameA;
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(child, parent, frameA, frameB, RO_XYZ);
    for (int axis = 0; axis < 6; ++axis) {
      joint->setLimit(axis, 0, 0);
      joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
      joint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    auto& ref = *joint;
    m_world.addConstraint(joint.get(), true);
    m_joints.push_back(std::move(joint));
    return ref;
  }
};

class BenchRawScene : public BenchRawLevel {
 public:
  explicit BenchRawScene(int figures) {
    const auto& parts = BenchFigure();
    for (int f = 0; f < figures; ++f) {
      Vector3 root;
      Quaternion rotation;
      BenchFigurePose(f, root, rotation);
      std::vector<Vector3> world = BenchPartPositions(root, rotation);
      size_t first = m_bodies.size();
      for (size_t p = 0; p < parts.size(); ++p) {
        const BenchPart& part = parts[p];
        float cylinder = std::max(0.0f, part.height - 2.0f * part.radius);
        std::unique_ptr<btCollisionShape> shape;
        if (part.direction == 0) {
          shape = std::make_unique<btCapsuleShapeX>(part.radius, cylinder);
        } else {
          shape = std::make_unique<btCapsuleShape>(part.radius, cylinder);
        }
        // The same inertia as the engine gives the same capsule.
        engine::PhysicsShape desc;
        desc.type = engine::PhysicsShapeType::Capsule;
        desc.radius = part.radius;
        desc.height = part.height;
        desc.axis = part.direction;
        Vector3 inertia = engine::MassProperties::Compute({desc}, part.mass).inertia;
        btRigidBody& child = AddBody(std::move(shape), part.mass, inertia,
                                     btTransform(BenchBt(rotation), BenchBt(world[p])), 0.0f, 0.05f);
        if (part.joint == BenchJoint::None) {
          continue;
        }
        btRigidBody& parent = *m_bodies[first + static_cast<size_t>(part.parent)];
        Vector3 secondary =
            part.joint == BenchJoint::Hinge ? Vector3::AnyPerpendicular(part.axis) : part.secondary;
        btTransform frameA(BenchBt(BenchJointFrame(part.axis, secondary)), BenchBt(part.anchor));
        btGeneric6DofSpring2Constraint& joint = AddJoint(child, parent, frameA);
        joint.setLimit(3, part.low * engine::Mathf::Deg2Rad, part.high * engine::Mathf::Deg2Rad);
        if (part.joint == BenchJoint::Character) {
          joint.setLimit(4, -part.swing * engine::Mathf::Deg2Rad, part.swing * engine::Mathf::Deg2Rad);
          joint.setLimit(5, -part.swing * engine::Mathf::Deg2Rad, part.swing * engine::Mathf::Deg2Rad);
        }
      }
    }
  }
};

// --- The player character from content ---------------------------------------------------------

const std::shared_ptr<engine::AssetDatabase>& BenchContent() {
  static const std::shared_ptr<engine::AssetDatabase> assets = [] {
    engine::LogCapture quiet;
    return std::make_shared<engine::AssetDatabase>(PF_SOURCE_DIR "/content");
  }();
  return assets;
}

/// Limp copies of characters/ragdoll, placed like the figures, through the layer.
class BenchCharacterLayerScene : public BenchLayerLevel {
 public:
  explicit BenchCharacterLayerScene(int characters, const engine::PhysicsSolverSettings& settings = {})
      : BenchLayerLevel(BenchContent(), settings) {
    auto character = BenchContent()->Load<engine::Template>("characters/ragdoll");
    if (!character || character->Root() == nullptr) {
      return;  // counted as an empty scene; BenchCharacters reports the missing content
    }
    for (int i = 0; i < characters; ++i) {
      Vector3 position;
      Quaternion rotation;
      BenchFigurePose(i, position, rotation);
      engine::GameObject* copy = engine::Instantiate(*character, position - Vector3(0, 1, 0), rotation);
      if (auto* controller = copy->GetComponent<engine::ActiveRagdoll>()) {
        controller->Kill();
      }
      copy->GetComponentsInChildren(m_bodies);
      copy->GetComponentsInChildren(m_joints);
    }
    World().SyncTransforms();
  }
  const std::vector<engine::Rigidbody*>& Bodies() const { return m_bodies; }
  const std::vector<engine::Joint*>& Joints() const { return m_joints; }

 private:
  std::vector<engine::Rigidbody*> m_bodies;
  std::vector<engine::Joint*> m_joints;
};

btTransform BenchBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(BenchBt(rotation), BenchBt(position));
}

/// A Bullet shape for one collider's description (boxes, spheres and capsules).
std::unique_ptr<btCollisionShape> BenchShape(const engine::PhysicsShape& shape) {
  switch (shape.type) {
    case engine::PhysicsShapeType::Box:
      return std::make_unique<btBoxShape>(BenchBt(shape.halfExtents));
    case engine::PhysicsShapeType::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case engine::PhysicsShapeType::Capsule: {
      float cylinder = std::max(0.0f, shape.height - 2.0f * shape.radius);
      if (shape.axis == 0) {
        return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      }
      if (shape.axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      }
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
    default:
      return std::make_unique<btSphereShape>(0.01f);
  }
}

/// The same characters in Bullet alone: every body, shape, mass, joint frame, limit and solver
/// iteration count read from the layer's scene before it took a step.
class BenchCharacterRawScene : public BenchRawLevel {
 public:
  explicit BenchCharacterRawScene(int characters) : m_source(characters) {
    engine::PhysicsWorld& world = m_source.World();
    std::vector<btRigidBody*> bullet;
    std::vector<btTransform> frames;
    for (engine::Rigidbody* body : m_source.Bodies()) {
      engine::MassProperties mass = world.GetMassProperties(*body);
      const engine::Transform& t = body->GetTransform();
      // Bullet's body frame is the centre of mass turned to the inertia axes, as the layer's.
      btTransform bodyPose = BenchBt(t.GetPosition(), t.GetRotation());
      btTransform frame = bodyPose * BenchBt(mass.centerOfMass, mass.inertiaRotation);
      std::vector<engine::Collider*> colliders;
      world.GetColliders(*body, colliders);
      auto compound = std::make_unique<btCompoundShape>(false);
      std::unique_ptr<btCollisionShape> single;
      for (engine::Collider* collider : colliders) {
        engine::PhysicsShape shape;
        if (!collider->DescribeShape(shape)) {
          continue;
        }
        const engine::Transform& ct = collider->GetTransform();
        btTransform local = frame.inverse() * BenchBt(ct.GetPosition(), ct.GetRotation()) *
                            BenchBt(shape.position, shape.rotation);
        std::unique_ptr<btCollisionShape> part = BenchShape(shape);
        if (colliders.size() == 1 && local.getOrigin().length2() < 1e-10f &&
            local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f) {
          single = std::move(part);  // the layer hands such a shape over directly too
        } else {
          compound->addChildShape(local, part.get());
          m_parts.push_back(std::move(part));
        }
      }
      std::unique_ptr<btCollisionShape> shape = single ? std::move(single) : std::move(compound);
      btRigidBody& added = AddBody(std::move(shape), body->GetMass(), mass.inertia, frame, body->GetDrag(),
                                   body->GetAngularDrag());
      bullet.push_back(&added);
      frames.push_back(frame);
    }
    auto indexOf = [this](const engine::Rigidbody* body) {
      const auto& bodies = m_source.Bodies();
      return static_cast<size_t>(std::find(bodies.begin(), bodies.end(), body) - bodies.begin());
    };
    for (engine::Joint* joint : m_source.Joints()) {
      size_t own = indexOf(joint->GetComponent<engine::Rigidbody>());
      size_t other = indexOf(joint->GetConnectedBody());
      if (own >= bullet.size() || other >= bullet.size()) {
        continue;
      }
      engine::PhysicsJointDesc desc;
      joint->DescribeJoint(desc);
      const engine::Transform& t = joint->GetTransform();
      btTransform jointPose =
          BenchBt(t.GetPosition(), t.GetRotation()) *
          BenchBt(joint->GetAnchor(), BenchJointFrame(joint->GetAxis(), joint->GetFrameSecondaryAxis()));
      btGeneric6DofSpring2Constraint& constraint =
          AddJoint(*bullet[own], *bullet[other], frames[own].inverse() * jointPose);
      for (int axis = 0; axis < 6; ++axis) {
        const engine::PhysicsJointAxis& row = axis < 3 ? desc.linear[axis] : desc.angular[axis - 3];
        if (row.motion == engine::JointMotion::Limited) {
          constraint.setLimit(axis, row.lower, std::max(row.lower, row.upper));
        } else if (row.motion == engine::JointMotion::Free) {
          constraint.setLimit(axis, 1, -1);
        }
      }
      int iterations = std::max(joint->GetComponent<engine::Rigidbody>()->GetSolverIterations(),
                                joint->GetConnectedBody()->GetSolverIterations());
      constraint.setOverrideNumSolverIterations(iterations > 6 ? iterations : -1);
    }
  }

 private:
  BenchCharacterLayerScene m_source;  // the scene read from; never stepped
  std::vector<std::unique_ptr<btCollisionShape>> m_parts;
};

/// Seconds the scene takes for kBenchSteps steps.
template <typename Scene>
double BenchTimeSteps(Scene& scene) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBenchSteps; ++i) {
    scene.Step();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Scene>
void BenchSteps(benchmark::State& state, int bodiesPerFigure) {
  const int figures = static_cast<int>(state.range(0));
  double total = 0.0;
  for (auto _ : state) {
    Scene scene(figures);  // built outside the timed part
    const double elapsed = BenchTimeSteps(scene);
    state.SetIterationTime(elapsed);
    total += elapsed;
  }
  state.counters["bodies"] = static_cast<double>(figures * bodiesPerFigure);
  state.counters["us_per_step"] =
      total * 1e6 / (static_cast<double>(state.iterations()) * static_cast<double>(kBenchSteps));
}

/// Bodies of one character from content (0 when it cannot be loaded).
int BenchCharacterBodies() {
  static const int bodies = static_cast<int>(BenchCharacterLayerScene(1).Bodies().size());
  return bodies;
}

/// Whether characters/ragdoll could be loaded; the benchmark is skipped with an error if not.
bool BenchHasCharacter(benchmark::State& state) {
  if (BenchCharacterBodies() == 0) {
    state.SkipWithError("characters/ragdoll cannot be loaded from the content");
    return false;
  }
  return true;
}

/// Counters of a benchmark that timed two kinds of kBenchSteps steps in every iteration (`first`
/// and `second` seconds in all): each one's mean µs per step under its name, and `ratio`, the
/// second's against the first's.
void BenchReportPair(benchmark::State& state, const char* firstName, double first, const char* secondName,
                     double second) {
  const double steps = static_cast<double>(state.iterations()) * static_cast<double>(kBenchSteps);
  state.counters[firstName] = first * 1e6 / steps;
  state.counters[secondName] = second * 1e6 / steps;
  state.counters["ratio"] = first > 0.0 ? second / first : 0.0;
}

template <typename Scene>
void BenchCharacters(benchmark::State& state) {
  if (!BenchHasCharacter(state)) {
    return;
  }
  BenchSteps<Scene>(state, BenchCharacterBodies());
}

void BM_RagdollStepLayer(benchmark::State& state) {
  BenchCharacters<BenchCharacterLayerScene>(state);
}
void BM_RagdollStepRawBullet(benchmark::State& state) {
  BenchCharacters<BenchCharacterRawScene>(state);
}

/// The layer with Bullet's plain solver (for instruction counts against BM_RagdollStepLayer).
class BenchCharacterPlainScene : public BenchCharacterLayerScene {
 public:
  explicit BenchCharacterPlainScene(int characters)
      : BenchCharacterLayerScene(characters, BenchPlainSolver()) {}
};
void BM_RagdollStepLayerPlain(benchmark::State& state) {
  BenchCharacters<BenchCharacterPlainScene>(state);
}

/// The same characters stepped with Bullet's plain solver and with the game's (speculative
/// contacts, the ground and position passes), one after the
/// other in every iteration: `ratio` is what the game's solver costs per step against the plain
/// one, measured side by side. The reported time is the game solver's.
void BM_RagdollSolverCost(benchmark::State& state) {
  if (!BenchHasCharacter(state)) {
    return;
  }
  const int characters = static_cast<int>(state.range(0));
  double plain = 0.0;
  double game = 0.0;
  for (auto _ : state) {
    {
      BenchCharacterLayerScene before(characters, BenchPlainSolver());  // one engine at a time
      plain += BenchTimeSteps(before);
    }
    BenchCharacterLayerScene after(characters);
    const double elapsed = BenchTimeSteps(after);
    game += elapsed;
    state.SetIterationTime(elapsed);
  }
  BenchReportPair(state, "us_per_step_plain", plain, "us_per_step", game);
}

/// Whether every body of the scene sleeps.
bool BenchAllAsleep(const BenchCharacterLayerScene& scene) {
  return std::ranges::all_of(scene.Bodies(), [](const engine::Rigidbody* b) { return b->IsSleeping(); });
}

/// The same characters' step while they tumble and once all of them rest, in every iteration:
/// kBenchSteps steps from the drop (falling, impacts, settling), then stepped untimed until every
/// body sleeps, then kBenchSteps steps more. `ratio` is what a rested world's step costs against
/// one whose bodies move; the reported time is the rested one's.
void BM_RagdollRestingCost(benchmark::State& state) {
  if (!BenchHasCharacter(state)) {
    return;
  }
  constexpr int kMostSettlingSteps = 2000;  // 40 s
  const int characters = static_cast<int>(state.range(0));
  double awake = 0.0;
  double resting = 0.0;
  for (auto _ : state) {
    BenchCharacterLayerScene scene(characters);
    awake += BenchTimeSteps(scene);
    for (int i = 0; i < kMostSettlingSteps && !BenchAllAsleep(scene); ++i) {
      scene.Step();
    }
    if (!BenchAllAsleep(scene)) {
      state.SkipWithError("the characters never all fell asleep");
      return;
    }
    const double elapsed = BenchTimeSteps(scene);
    resting += elapsed;
    state.SetIterationTime(elapsed);
  }
  BenchReportPair(state, "us_per_step_awake", awake, "us_per_step_resting", resting);
}

/// How many characters/ragdoll one 16.7 ms frame holds: the most for which a step costs at most
/// that, on average over kBenchSteps steps from the drop, found by stepping that many (doubling
/// from 16, then halving the interval to within 2 %). Each count tried is a new scene.
void BM_RagdollCapacity(benchmark::State& state) {
  if (!BenchHasCharacter(state)) {
    return;
  }
  constexpr double kFrameSeconds = 16.7e-3;
  constexpr int kMostCharacters = 4096;
  auto secondsPerStep = [](int characters) {
    BenchCharacterLayerScene scene(characters);
    return BenchTimeSteps(scene) / static_cast<double>(kBenchSteps);
  };
  int fits = 0;         // the most known to fit
  double fitsCost = 0;  // its seconds per step
  int tries = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fits = 0;
    int fails = kMostCharacters + 1;  // the fewest known not to fit
    for (int n = 16; n <= kMostCharacters; n *= 2) {
      const double cost = secondsPerStep(n);
      ++tries;
      if (cost > kFrameSeconds) {
        fails = n;
        break;
      }
      fits = n;
      fitsCost = cost;
    }
    while (fails <= kMostCharacters && fails - fits > std::max(1, fits / 50)) {
      const int n = (fits + fails) / 2;
      const double cost = secondsPerStep(n);
      ++tries;
      if (cost > kFrameSeconds) {
        fails = n;
      } else {
        fits = n;
        fitsCost = cost;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["ragdolls_per_frame"] = fits;
  state.counters["us_per_step"] = fitsCost * 1e6;
  state.counters["counts_tried"] = tries;
}

/// Copies of characters/ragdoll made and started: their first frame, at time scale 0 so that no
/// physics step runs, starts every body (solver iterations, angular speed limits, centres of mass
/// asked for, which builds the bodies into the simulation). The time is of that frame only; per
/// character it should not grow with the count.
void BM_RagdollStart(benchmark::State& state) {
  if (!BenchHasCharacter(state)) {
    return;
  }
  const int characters = static_cast<int>(state.range(0));
  auto character = BenchContent()->Load<engine::Template>("characters/ragdoll");
  double total = 0.0;
  for (auto _ : state) {
    BenchLayerLevel level(BenchContent());
    for (int i = 0; i < characters; ++i) {
      Vector3 position;
      Quaternion rotation;
      BenchFigurePose(i, position, rotation);
      engine::Instantiate(*character, position - Vector3(0, 1, 0), rotation);
    }
    engine::Time::SetTimeScale(0.0f);
    auto start = std::chrono::steady_clock::now();
    level.Frame();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    engine::Time::SetTimeScale(1.0f);
    state.SetIterationTime(elapsed.count());
    total += elapsed.count();
  }
  state.counters["us_per_character"] =
      total * 1e6 / (static_cast<double>(state.iterations()) * static_cast<double>(characters));
}

void BM_PhysicsStepLayer(benchmark::State& state) {
  BenchSteps<BenchLayerScene>(state, static_cast<int>(BenchFigure().size()));
}
void BM_PhysicsStepRawBullet(benchmark::State& state) {
  BenchSteps<BenchRawScene>(state, static_cast<int>(BenchFigure().size()));
}

BENCHMARK(BM_PhysicsStepLayer)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepRawBullet)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollStepLayer)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollStepRawBullet)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollStepLayerPlain)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollSolverCost)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollRestingCost)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollCapacity)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollStart)->Arg(10)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
