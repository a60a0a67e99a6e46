#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class Template;
class Transform;
}  // namespace engine

namespace helperkit {

/// Breaks meshes into physical shards, one per triangle: each shard is the triangle closed into
/// a small solid by an apex pushed in along the face normal, with its own rigid body and convex
/// collider, tagged "Explodable" (so it can break again) and faded out by a MeshFader once it
/// rests. As a scene component it reacts to the pointer: a press on an object tagged
/// "Explodable" explodes it with the explosion and smoke effects. Shatter is the same break for
/// other code (breaking glass) without the effects. Main thread only.
class MeshExploder : public engine::Component {
  PF_COMPONENT(MeshExploder, engine::Component)

 public:
  /// Effect templates placed where an object explodes (removed after 5 and 10 s); optional.
  std::shared_ptr<engine::Template> exploPrefab;
  std::shared_ptr<engine::Template> smokePrefab;

  /// Explodes `target` with the effects (see Shatter).
  void Explode(engine::Transform& target);

  /// Breaks `target`: its collider is switched off, one shard per triangle of its mesh filter's
  /// mesh is made at its world position in its material and layer, and the target is destroyed
  /// (at the end of the frame). The shards' vertices are the mesh's own local coordinates, or,
  /// with `inWorldShape`, turned and scaled as the target is, so they cover it where it stood.
  /// The apex sinks by 0.3 x the mean size of the target's world bounds. Returns the shards;
  /// none for a target without a mesh.
  static std::vector<engine::GameObject*> Shatter(engine::GameObject& target, bool inWorldShape = false);

  /// The 12-vertex shard mesh of one triangle (positions, UVs, face normal `n`, depth `e`).
  static std::shared_ptr<engine::Mesh> CreateMeshPiece(engine::Vector3 p1, engine::Vector3 p2,
                                                       engine::Vector3 p3, engine::Vector2 uv1,
                                                       engine::Vector2 uv2, engine::Vector2 uv3,
                                                       engine::Vector3 n, float e);
  /// Per-vertex tangents from the positions and UVs of `mesh` (which needs normals): each
  /// triangle's UV directions accumulated at its vertices, made perpendicular to the normal;
  /// w is -1 where the UV space is mirrored. A triangle whose UVs span no area adds nothing
  /// (its determinant is 0), so such vertices get a tangent perpendicular to their normal
  /// instead of a division by zero.
  static std::vector<engine::Vector4> CalculateMeshTangents(const engine::Mesh& mesh);

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> cam;
};

}  // namespace helperkit
