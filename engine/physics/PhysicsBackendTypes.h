#pragma once

// What the engine's physics layer hands to a physics backend and gets back from it. Everything
// here is plain data in engine units (metres, kilograms, seconds, radians); no backend types.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointMotion.h"
#include "engine/physics/PhysicMaterialCombine.h"
#include "engine/physics/PhysicsId.h"

namespace engine {

class Mesh;

enum class PhysicsShapeType : uint8_t { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

/// Friction and bounciness of one shape, with the rules for combining them.
struct PhysicsSurface {
  float friction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

/// One collider's geometry, already scaled, placed in its object's frame.
struct PhysicsShape {
  PhysicsShapeType type = PhysicsShapeType::Box;
  Vector3 halfExtents;               ///< Box.
  float radius = 0.0f;               ///< Sphere and Capsule.
  float height = 0.0f;               ///< Capsule: overall height, caps included.
  int axis = 1;                      ///< Capsule: 0 x, 1 y, 2 z.
  std::shared_ptr<const Mesh> mesh;  ///< ConvexMesh and TriangleMesh.
  Vector3 meshScale = Vector3::One();
  Vector3 position;  ///< Centre in the object's frame.
  Quaternion rotation = Quaternion::Identity();
  uint32_t key = 0;  ///< The collider this shape stands for; reported in hits and contacts.
  PhysicsSurface surface;
};

enum class PhysicsBodyType : uint8_t { Static, Dynamic, Kinematic };

/// Properties of a body that change without rebuilding it.
struct PhysicsBodyParams {
  float mass = 1.0f;
  /// Centre of mass and the axes of the inertia tensor in the object's frame.
  Vector3 centerOfMass;
  Quaternion inertiaRotation = Quaternion::Identity();
  /// Principal moments of inertia, kg m².
  Vector3 inertia = Vector3::One();
  /// Drag: the velocity decays as exp(-drag * t).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool continuous = false;
  /// Largest angular speed, radians per second.
  float maxAngularVelocity = 7.0f;
  /// 1 per axis where the body may move, 0 where it is frozen (world axes).
  Vector3 linearFactor = Vector3::One();
  Vector3 angularFactor = Vector3::One();
};

/// How hard the solver works, beyond its iteration count, to keep bodies out of each other and
/// joints together. The defaults are the game's; everything off is Bullet's plain sequential
/// solver, kept for comparisons.
struct PhysicsSolverSettings {
  /// Pairs still apart that can meet within the step get their contacts now, so a fast body
  /// stops at a surface instead of a step's travel inside it (capsule-box and box-box pairs).
  bool speculativeContacts = true;
  /// After the iterations, passes from the ground up: contacts with static and kinematic
  /// objects, then each joint (and contact between bodies) in order of distance from them,
  /// holding the body nearer the ground still. A heavy body landing on a light one is stopped
  /// by it instead of pushing it into the floor. 0: none.
  int groundPasses = 2;
  /// Passes after the step that move joined bodies back together and bodies out of each other
  /// by their positions alone (no velocity is added); 0: none.
  int positionIterations = 2;
};

/// An object of the backend: a static collider, a trigger, or a rigid body with its shapes.
struct PhysicsObjectDesc {
  PhysicsBodyType type = PhysicsBodyType::Static;
  /// Shapes report overlaps but never collide.
  bool trigger = false;
  /// A static trigger riding on this body: its pose below is relative to the body's frame, and
  /// the backend keeps it there.
  PhysicsObjectId attachedTo;
  /// Pose of the object's frame in the world (relative to the body when attached).
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  PhysicsBodyParams body;
  Vector3 velocity;
  Vector3 angularVelocity;
  /// Layer bits of the object and the layers it meets.
  uint32_t group = 1;
  uint32_t mask = 0xFFFFFFFFu;
  /// Objects with the same non-zero owner never meet (a body and its own triggers).
  uint32_t owner = 0;
  std::vector<PhysicsShape> shapes;
};

/// One axis of a joint, as seen from the first body's joint frame.
struct PhysicsJointAxis {
  JointMotion motion = JointMotion::Locked;
  /// Limits when Limited: radians for angular axes, metres for linear ones.
  float lower = 0.0f;
  float upper = 0.0f;
  /// A soft limit (spring 0: hard).
  float limitSpring = 0.0f;
  float limitDamper = 0.0f;
  float bounciness = 0.0f;
  /// A spring towards `driveTarget` (linear axes; angular ones use the joint's angularTarget).
  float driveSpring = 0.0f;
  float driveDamper = 0.0f;
  float driveTarget = 0.0f;
  /// A velocity motor (hinges).
  bool motor = false;
  float motorVelocity = 0.0f;
  float motorMaxForce = 0.0f;
};

enum class PhysicsJointType : uint8_t { Generic, Distance };

/// A joint between a body and another body or the world. Generic joints have six axes (three
/// linear, three angular about the joint frame's x, y and z); distance joints keep the anchors
/// between `minDistance` and `maxDistance` with a spring.
struct PhysicsJointDesc {
  PhysicsJointType type = PhysicsJointType::Generic;
  PhysicsObjectId bodyA;
  /// None: the joint holds body A to the world.
  PhysicsObjectId bodyB;
  /// Joint frame in body A's frame, and in body B's frame (the world's when bodyB is 0).
  Vector3 anchorA;
  Quaternion frameA = Quaternion::Identity();
  Vector3 anchorB;
  Quaternion frameB = Quaternion::Identity();
  PhysicsJointAxis linear[3];
  PhysicsJointAxis angular[3];
  /// The rotation of B's joint frame relative to A's that angular drives turn towards.
  Quaternion angularTarget = Quaternion::Identity();
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  float spring = 0.0f;
  float damper = 0.0f;
  bool enableCollision = false;
  /// Force (N) and torque (N m) beyond which the joint breaks.
  float breakForce = Mathf::Infinity;
  float breakTorque = Mathf::Infinity;
  /// Times per step the joint is solved; counts up to the world's mean the world's.
  int solverIterations = 0;
};

/// One contact point between two shapes, or one overlap of a trigger with a shape.
struct PhysicsContact {
  uint32_t keyA = 0;
  uint32_t keyB = 0;
  PhysicsObjectId objectA;
  PhysicsObjectId objectB;
  Vector3 point;
  /// Unit normal pointing from B towards A.
  Vector3 normal;
  /// Distance between the surfaces; negative when they overlap.
  float separation = 0.0f;
  /// Impulse the solver applied along the normal (N s).
  float impulse = 0.0f;
  bool trigger = false;
};

struct PhysicsStepResult {
  std::vector<PhysicsContact> contacts;
  /// Joints that broke during the step; the backend has disabled them.
  std::vector<PhysicsJointId> brokenJoints;

  void Clear() {
    contacts.clear();
    brokenJoints.clear();
  }
};

/// Which objects a query sees: layer bits, and whether triggers count.
struct PhysicsQueryFilter {
  uint32_t mask = 0xFFFFFFFFu;
  bool hitTriggers = true;
};

/// One query hit: the shape's key, where, and after what distance along the cast.
struct PhysicsHit {
  uint32_t key = 0;
  PhysicsObjectId object;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

}  // namespace engine
