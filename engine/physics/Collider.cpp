/*
 * Answers bounds and closest-point queries from the shape that DescribeShape fills in, and tells
 * the physics world when a collider comes, goes or changes. Enabling adds the collider to the
 * world and disabling removes it; in between, setters report edits through NotifyChanged. Both
 * queries describe the shape afresh on each call and place it with the transform's current
 * position and rotation, without asking the world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PF_DEFINE_COMPONENT(Collider) {
  type.Field("m_isTrigger", &Collider::m_isTrigger);
  type.Field("m_material", &Collider::m_material);
}

namespace {

/// The closest point to `p` on triangle abc (Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ColliderClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // The tests go through the corners, then the edges, then the face, and return at the first
  // region that holds p. Each dot product measures p, seen from one corner, along ab or ac.
  Vector3 ab = b - a;
  Vector3 ac = c - a;
  Vector3 ap = p - a;
  float d1 = Vector3::Dot(ab, ap);
  float d2 = Vector3::Dot(ac, ap);
  // p lies behind a along both edges, so no other point of the triangle is nearer.
  if (d1 <= 0.0f && d2 <= 0.0f) {
    return a;
  }
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp);
  float d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) {
    return b;
  }
  // vc is c's unnormalized barycentric weight. When it is not positive, p lies on or beyond edge
  // ab, and the answer is p's projection on that edge: d1 = 1 and d3 = -3 put it a quarter of the
  // way to b.
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
    return a + ab * (d1 / (d1 - d3));
  }
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp);
  float d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) {
    return c;
  }
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
    return a + ac * (d2 / (d2 - d6));
  }
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  // p projects into the face. Dividing by the sum makes the three weights add up to 1, so a's
  // share is implied.
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

/// Closest point on a mesh shape in its local (scaled) space; `convex` meshes contain points.
Vector3 ColliderClosestOnMesh(const PhysicsShape& shape, const Vector3& p, bool convex) {
  const auto& vertices = shape.mesh->vertices;
  const auto& indices = shape.mesh->indices;
  if (vertices.empty()) {
    return p;
  }
  Vector3 centroid;
  for (const Vector3& v : vertices) {
    centroid += Vector3::Scale(v, shape.meshScale);
  }
  centroid = centroid / static_cast<float>(vertices.size());
  // A closed solid needs at least four triangles, which is 12 indices; a smaller mesh has no
  // inside.
  bool inside = convex && indices.size() >= 12;
  float best = Mathf::Infinity;
  Vector3 bestPoint = p;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a = Vector3::Scale(vertices[indices[i]], shape.meshScale);
    Vector3 b = Vector3::Scale(vertices[indices[i + 1]], shape.meshScale);
    Vector3 c = Vector3::Scale(vertices[indices[i + 2]], shape.meshScale);
    Vector3 n = Vector3::Cross(b - a, c - a);
    // A negative scale on one axis mirrors the triangles and flips their winding, so the centroid
    // decides which side is out. This holds for convex meshes, the only ones where inside can be
    // true.
    if (Vector3::Dot(n, a - centroid) < 0.0f) {
      n = -n;  // face the normal away from the middle, whatever the winding
    }
    // Being in front of a single face is enough to be outside a convex solid.
    if (Vector3::Dot(n, p - a) > 0.0f) {
      inside = false;
    }
    Vector3 q = ColliderClosestOnTriangle(p, a, b, c);
    float d = (q - p).SqrMagnitude();
    if (d < best) {
      best = d;
      bestPoint = q;
    }
  }
  return inside ? p : bestPoint;
}

}  // namespace

void Collider::SetIsTrigger(bool trigger) {
  if (m_isTrigger != trigger) {
    m_isTrigger = trigger;
    NotifyChanged();
  }
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
  m_material = std::move(material);
  NotifyChanged();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->AddCollider(*this);
  }
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->RemoveCollider(*this);
  }
}

void Collider::NotifyChanged() {
  // A zero slot is treated as not being in a physics world, so there is nothing to update.
  if (m_physicsSlot == 0) {
    return;
  }
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->OnColliderChanged(*this);
  }
}

Rigidbody* Collider::GetAttachedRigidbody() const {
  PhysicsWorld* world = m_physicsSlot != 0 ? PhysicsWorld::Find() : nullptr;
  return world != nullptr ? world->AttachedBodyOf(*this) : nullptr;
}

Bounds Collider::GetBounds() const {
  PhysicsShape shape;
  const Transform& t = GetTransform();
  if (!DescribeShape(shape)) {
    // Without a shape the bounds shrink to a point at the object's position.
    return Bounds(t.GetPosition(), Vector3());
  }
  // The transform's scale is not applied here, since box and capsule descriptions already contain
  // it; meshes carry theirs in meshScale.
  Quaternion rotation = t.GetRotation() * shape.rotation;
  Vector3 centre = t.GetPosition() + t.GetRotation() * shape.position;
  Vector3 half;
  switch (shape.type) {
    case PhysicsShapeType::Box: {
      for (int axis = 0; axis < 3; ++axis) {
        Vector3 unit;
        unit[axis] = 1.0f;
        Vector3 a = rotation * unit;
        // Each rotated box axis adds its absolute reach along x, y and z. A box with half extents
        // of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
        half += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)) * shape.halfExtents[axis];
      }
      break;
    }
    case PhysicsShapeType::Sphere:
      half = Vector3(shape.radius, shape.radius, shape.radius);
      break;
    case PhysicsShapeType::Capsule: {
      Vector3 unit;
      unit[shape.axis] = 1.0f;
      // This is half of the capsule's core segment, without the caps: height 2 and radius 0.5
      // leave 0.5. The radius is then added equally on all axes.
      Vector3 a = rotation * unit * std::max(0.0f, shape.height * 0.5f - shape.radius);
      half = Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)) +
             Vector3(shape.radius, shape.radius, shape.radius);
      break;
    }
    case PhysicsShapeType::ConvexMesh:
    case PhysicsShapeType::TriangleMesh: {
      const Bounds& local = shape.mesh->GetBounds();
      // Starts as a point at the mesh's own centre, so that growing it over the corners doesn't
      // pull in the world origin.
      Bounds out(centre + rotation * Vector3::Scale(local.center, shape.meshScale), Vector3());
      for (int corner = 0; corner < 8; ++corner) {
        Vector3 e = local.extents;
        // The three bits of corner choose the signs: 5 is binary 101 and gives +x, -y, +z.
        Vector3 offset((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
        out.Encapsulate(centre + rotation * Vector3::Scale(local.center + offset, shape.meshScale));
      }
      return out;
    }
  }
  return Bounds(centre, half * 2.0f);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  PhysicsShape shape;
  const Transform& t = GetTransform();
  if (!DescribeShape(shape)) {
    return t.GetPosition();
  }
  Quaternion rotation = t.GetRotation() * shape.rotation;
  Vector3 centre = t.GetPosition() + t.GetRotation() * shape.position;
  // Working in the shape's unrotated space keeps each case simple. Rotation preserves distances,
  // so the nearest point found there is still nearest once turned back.
  Vector3 local = Quaternion::Inverse(rotation) * (point - centre);
  Vector3 closest = local;
  switch (shape.type) {
    case PhysicsShapeType::Box:
      // Clamping leaves a point inside the box where it is, and the sphere and capsule cases
      // likewise return inner points unchanged.
      closest = Vector3::Min(Vector3::Max(local, -shape.halfExtents), shape.halfExtents);
      break;
    case PhysicsShapeType::Sphere:
      if (local.SqrMagnitude() > shape.radius * shape.radius) {
        closest = local.Normalized() * shape.radius;
      }
      break;
    case PhysicsShapeType::Capsule: {
      float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
      Vector3 onAxis;
      // Finds the nearest point on the core segment, then treats the rest as a sphere around it.
      // With radius 0.5 and height 2 along y, local point (3, 0.2, 0) gives (0, 0.2, 0) on the
      // axis and (0.5, 0.2, 0) on the surface.
      onAxis[shape.axis] = std::clamp(local[shape.axis], -half, half);
      Vector3 away = local - onAxis;
      if (away.SqrMagnitude() > shape.radius * shape.radius) {
        closest = onAxis + away.Normalized() * shape.radius;
      }
      break;
    }
    case PhysicsShapeType::ConvexMesh:
    case PhysicsShapeType::TriangleMesh:
      closest = ColliderClosestOnMesh(shape, local, shape.type == PhysicsShapeType::ConvexMesh);
      break;
  }
  return centre + rotation * closest;
}

}  // namespace engine
