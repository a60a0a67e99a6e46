/*
 * Gathers a level's static colliders into one triangle list and fingerprints it for the bake.
 * Collect walks the object tree depth first and appends each accepted shape, either as a box
 * through AddBox or as its mesh's own triangles, to shared vertex and index arrays. Because those
 * arrays only grow, every append first takes the current vertex count as the base for its indices.
 * Hash then reads the finished triangles together with the build settings.
 */
#include "engine/nav/NavMeshSourceGeometry.h"

#include <cmath>
#include <cstdio>

#include "engine/content/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBackendTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// FNV-1a over 64 bits: small, stable across runs and machines.
struct NavMeshSourceHasher {
  uint64_t value = 1469598103934665603ull;
  void Add(int64_t number) {
    // Bytes are taken by shifting, lowest first, so the result does not depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i) {
      value ^= static_cast<uint64_t>(number >> (8 * i)) & 0xffu;
      value *= 1099511628211ull;
    }
  }
  // Rounds to the nearest thousandth, so 1.2346 and 1.2351 both add 1235. The settings pass
  // through here too, whatever their unit.
  void AddMillimetres(float metres) {
    Add(static_cast<int64_t>(std::llround(static_cast<double>(metres) * 1000.0)));
  }
};

// An inactive object or one with a body ends the walk for its whole subtree, while an object on
// another layer loses only its own colliders and its children are still visited.
void NavMeshSourceCollect(const GameObject& object, int defaultLayer, NavMeshSourceGeometry& out) {
  if (!object.IsActiveSelf()) {
    return;
  }
  // A body moves, so neither it nor anything under it is ground to plan paths on.
  if (object.GetComponent<Rigidbody>() != nullptr) {
    return;
  }
  if (object.GetLayer() == defaultLayer) {
    std::vector<Collider*> colliders;
    object.GetComponents(colliders);
    const Transform& t = object.GetTransform();
    for (const Collider* collider : colliders) {
      PhysicsShape shape;
      // DescribeShape runs last, as it fills `shape`; a collider that cannot describe itself adds
      // nothing.
      if (!collider->IsEnabled() || collider->IsTrigger() || !collider->DescribeShape(shape)) {
        continue;
      }
      // The shape's pose is local to its object, so it is turned by the object's rotation before
      // the object's position is added. Scale is not applied here; for meshes it arrives in
      // shape.meshScale.
      const Quaternion rotation = t.GetRotation() * shape.rotation;
      const Vector3 centre = t.GetPosition() + t.GetRotation() * shape.position;
      switch (shape.type) {
        case PhysicsShapeType::Box:
          out.AddBox(centre, rotation, shape.halfExtents);
          break;
        case PhysicsShapeType::Sphere:
          out.AddBox(centre, rotation, Vector3(shape.radius, shape.radius, shape.radius));
          break;
        case PhysicsShapeType::Capsule: {
          Vector3 half(shape.radius, shape.radius, shape.radius);
          // The half length along the axis never falls below the radius: radius 0.5 with height 2
          // gives 1, with height 0.6 it gives 0.5, the box of a sphere.
          half[shape.axis] = std::fmax(shape.radius, shape.height * 0.5f);
          out.AddBox(centre, rotation, half);
          break;
        }
        case PhysicsShapeType::ConvexMesh:
        case PhysicsShapeType::TriangleMesh: {
          const Mesh& mesh = *shape.mesh;
          // Mesh indices count from the mesh's own first vertex, so they are shifted past the
          // vertices already collected.
          const int base = static_cast<int>(out.vertices.size());
          for (const Vector3& v : mesh.vertices) {
            out.vertices.push_back(centre + rotation * Vector3::Scale(v, shape.meshScale));
          }
          for (uint32_t index : mesh.indices) {
            out.triangles.push_back(base + static_cast<int>(index));
          }
          break;
        }
      }
    }
  }
  const Transform& t = object.GetTransform();
  for (int i = 0; i < t.GetChildCount(); ++i) {
    NavMeshSourceCollect(t.GetChild(i)->GetGameObject(), defaultLayer, out);
  }
}

}  // namespace

NavMeshSourceGeometry NavMeshSourceGeometry::Collect(const GameObject& root) {
  NavMeshSourceGeometry geometry;
  NavMeshSourceCollect(root, LayerMask::NameToLayer("Default"), geometry);
  return geometry;
}

void NavMeshSourceGeometry::AddBox(const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
  const int base = static_cast<int>(vertices.size());
  // Bits 0, 1 and 2 of a corner's number choose the positive side in x, y and z, so corner 5 is
  // (+x, -y, +z). The face table below depends on this numbering.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    vertices.push_back(centre + rotation * corner);
  }
  // Two triangles per face, each wound so that (b - a) x (c - a) points out of the box: Recast
  // reads that as the face's normal and takes the faces turned up as walkable.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    const Vector3& a = vertices[static_cast<size_t>(base + f[0])];
    const Vector3& b = vertices[static_cast<size_t>(base + f[1])];
    const Vector3& c = vertices[static_cast<size_t>(base + f[2])];
    const Vector3 faceCentre = (a + c) * 0.5f;
    // The table's winding is not relied on; each face is tested and its second and third indices
    // are swapped if it points inwards. The top face 2, 3, 7, 6 points down as listed, so it is
    // stored as 2, 7, 3 and 2, 6, 7.
    const bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), faceCentre - centre) > 0.0f;
    const int order[6] = {f[0], f[1], f[2], f[0], f[2], f[3]};
    for (int k = 0; k < 6; k += 3) {
      triangles.push_back(base + order[k]);
      triangles.push_back(base + (outward ? order[k + 1] : order[k + 2]));
      triangles.push_back(base + (outward ? order[k + 2] : order[k + 1]));
    }
  }
}

std::string NavMeshSourceGeometry::Hash(const NavMeshBuildSettings& settings) const {
  NavMeshSourceHasher h;
  for (float value : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
                      settings.agentMaxSlope, settings.cellSize, settings.cellHeight}) {
    h.AddMillimetres(value);
  }
  h.Add(static_cast<int64_t>(triangles.size()));
  // Hashes positions through the indices, so renumbering the vertices leaves the hash alone, while
  // reordering the triangles changes it. The settings' order above matters likewise: changing it
  // would make existing bakes look stale.
  for (int index : triangles) {
    const Vector3& v = vertices[static_cast<size_t>(index)];
    h.AddMillimetres(v.x);
    h.AddMillimetres(v.y);
    h.AddMillimetres(v.z);
  }
  // Sixteen digits, padded with leading zeros, and the terminator.
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(h.value));
  return text;
}

}  // namespace engine
