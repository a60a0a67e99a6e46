/*
 * Breaks a clicked object into one physical shard per mesh triangle. Update casts a ray from the
 * mouse and hands a hit object tagged "Explodable" to Explode, which spawns the effects and calls
 * Shatter. Shatter builds a small closed mesh for each triangle through CreateMeshPiece, which in
 * turn needs CalculateMeshTangents, and gives each shard a body, a collider and a MeshFader. The
 * target is destroyed at the end, so callers must not go on using it.
 */
#include "helper_kit/effects/MeshExploder.h"

#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "helper_kit/effects/MeshFader.h"

namespace helperkit {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

PF_DEFINE_COMPONENT(MeshExploder) {
  type.Field("exploPrefab", &MeshExploder::exploPrefab);
  type.Field("smokePrefab", &MeshExploder::smokePrefab);
}

void MeshExploder::Start() {
  cam = engine::Camera::Main();
}

void MeshExploder::Update() {
  // R is the game's restart; this component leaves it alone.
  if (!engine::Input::GetMouseButtonDown(0)) {
    return;
  }
  engine::Camera* camera = cam.Get();
  // The stored camera may be gone, or may not have existed at Start, so it is looked up again on
  // demand.
  if (camera == nullptr) {
    camera = engine::Camera::Main();
    cam = camera;
  }
  if (camera == nullptr) {
    return;
  }
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit)) {
    engine::Transform* target = hit.transform.Get();
    if (target != nullptr && target->GetGameObject().CompareTag("Explodable")) {
      Explode(*target);
    }
  }
}

void MeshExploder::Explode(engine::Transform& target) {
  const Vector3 at = target.GetPosition();
  const std::pair<const std::shared_ptr<engine::Template>*, float> effects[] = {{&exploPrefab, 5.0f},
                                                                                {&smokePrefab, 10.0f}};
  for (const auto& [prefab, seconds] : effects) {
    if (*prefab != nullptr) {
      if (engine::GameObject* effect = engine::Instantiate(**prefab, at, engine::Quaternion::Identity())) {
        engine::Destroy(effect, seconds);
      }
    }
  }
  Shatter(target.GetGameObject());
}

// Returns the new shards, or an empty list with the target left untouched when it has no mesh or
// no triangles. With inWorldShape the target's rotation and scale are baked into the vertices,
// because a shard itself receives only a position.
std::vector<engine::GameObject*> MeshExploder::Shatter(engine::GameObject& target, bool inWorldShape) {
  std::vector<engine::GameObject*> shards;
  const engine::MeshFilter* filter = target.GetComponent<engine::MeshFilter>();
  const std::shared_ptr<engine::Mesh> mesh = filter != nullptr ? filter->GetMesh() : nullptr;
  if (mesh == nullptr || mesh->TriangleCount() == 0) {
    return shards;
  }
  // The shards start in the space the target fills, so its collider must not push them away.
  if (engine::Collider* collider = target.GetComponent<engine::Collider>()) {
    collider->SetEnabled(false);
  }
  engine::MeshRenderer* renderer = target.GetComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Material> material =
      renderer != nullptr && !renderer->DrawnMaterials().empty() ? renderer->DrawnMaterials().front()
                                                                 : nullptr;
  const engine::Transform& transform = target.GetTransform();
  // The world bounds of the renderer: the mesh's bounds through the object's pose.
  const engine::Bounds local = mesh->GetBounds();
  Vector3 worldMin(engine::Mathf::Infinity, engine::Mathf::Infinity, engine::Mathf::Infinity);
  Vector3 worldMax = -worldMin;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the corner number pick the signs: corner 5 (binary 101) gives (1, -1, 1).
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const Vector3 p = transform.TransformPoint(local.center + Vector3::Scale(local.extents, sign));
    worldMin = Vector3::Min(worldMin, p);
    worldMax = Vector3::Max(worldMax, p);
  }
  const Vector3 size = worldMax - worldMin;
  // Shard depth is 0.3 of the mean side of the world bounds: sides 2, 1 and 3 average 2 and give
  // 0.6.
  const float e = (size.x + size.y + size.z) / 3.0f * 0.3f;
  const Vector3 origin = transform.GetPosition();
  // The origin is subtracted because the shard is placed there; otherwise the offset would count
  // twice.
  const auto shape = [&](Vector3 p) { return inWorldShape ? transform.TransformPoint(p) - origin : p; };
  const auto turn = [&](Vector3 n) { return inWorldShape ? transform.TransformDirection(n) : n; };
  const bool hasNormals = mesh->normals.size() == mesh->vertices.size();
  const bool hasUv = mesh->uv.size() == mesh->vertices.size();
  for (size_t t = 0; t < mesh->TriangleCount(); ++t) {
    const uint32_t i1 = mesh->indices[t * 3];
    const uint32_t i2 = mesh->indices[t * 3 + 1];
    const uint32_t i3 = mesh->indices[t * 3 + 2];
    const Vector3 p1 = mesh->vertices[i1];
    const Vector3 p2 = mesh->vertices[i2];
    const Vector3 p3 = mesh->vertices[i3];
    // The sum needs no division by three, as the result is normalised below.
    Vector3 n = hasNormals ? mesh->normals[i1] + mesh->normals[i2] + mesh->normals[i3]
                           : Vector3::Cross(p2 - p1, p3 - p1);
    n = turn(n).Normalized();
    const Vector2 uv1 = hasUv ? mesh->uv[i1] : Vector2();
    const Vector2 uv2 = hasUv ? mesh->uv[i2] : Vector2();
    const Vector2 uv3 = hasUv ? mesh->uv[i3] : Vector2();
    engine::GameObject* shard = engine::GameObject::Create("piece_" + std::to_string(t));
    // The tag lets a shard be clicked and shattered again, into four pieces for its four faces.
    shard->SetTag("Explodable");
    shard->SetLayer(target.GetLayer());
    shard->GetTransform().SetPosition(origin);
    const std::shared_ptr<engine::Mesh> piece =
        CreateMeshPiece(shape(p1), shape(p2), shape(p3), uv1, uv2, uv3, n, e);
    shard->AddComponent<engine::MeshFilter>()->SetMesh(piece);
    auto* shardRenderer = shard->AddComponent<engine::MeshRenderer>();
    shardRenderer->SetCastShadows(renderer != nullptr && renderer->GetCastShadows());
    if (material != nullptr) {
      shardRenderer->SetSharedMaterial(material);
    }
    shard->AddComponent<engine::Rigidbody>();
    auto* collider = shard->AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(piece);
    shard->AddComponent<MeshFader>();
    shards.push_back(shard);
  }
  engine::Destroy(&target);
  return shards;
}

std::shared_ptr<engine::Mesh> MeshExploder::CreateMeshPiece(Vector3 p1, Vector3 p2, Vector3 p3, Vector2 uv1,
                                                            Vector2 uv2, Vector2 uv3, Vector3 n, float e) {
  // The apex lies behind the triangle's centre, against the normal: corners (0,0,0), (3,0,0),
  // (0,3,0) with normal (0,0,1) and e = 0.6 give (1, 1, -0.6).
  const Vector3 c = (p1 + p2 + p3) / 3.0f - n * e;
  auto mesh = std::make_shared<engine::Mesh>();
  // Corners are repeated per face, twelve instead of four, so that each face can have its own flat
  // normal.
  mesh->vertices = {p1, p2, p3, p1, p2, c, p1, p3, c, p2, p3, c};
  mesh->uv = {uv1, uv2, uv3, uv1, uv2, uv3, uv1, uv3, uv3, uv1, uv2, uv1};
  // Each side runs along its shared edge against the front face's direction (front p1 to p2, side
  // p2 to p1), so all four faces point outwards.
  mesh->indices = {0, 1, 2, 5, 4, 3, 6, 7, 8, 11, 10, 9};
  mesh->RecalculateBounds();
  mesh->RecalculateNormals();
  // Must follow RecalculateNormals, because the tangents are made perpendicular to those normals.
  mesh->tangents = CalculateMeshTangents(*mesh);
  mesh->MarkChanged();
  return mesh;
}

// Sums, per vertex, the directions in which u and v grow across its triangles, then fits a unit
// tangent to the normal. Without a UV per vertex the sums stay zero and an arbitrary perpendicular
// is used.
std::vector<Vector4> MeshExploder::CalculateMeshTangents(const engine::Mesh& mesh) {
  const size_t count = mesh.vertices.size();
  std::vector<Vector3> tan1(count);
  std::vector<Vector3> tan2(count);
  const bool hasUv = mesh.uv.size() == count;
  for (size_t t = 0; hasUv && t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i1 = mesh.indices[t];
    const uint32_t i2 = mesh.indices[t + 1];
    const uint32_t i3 = mesh.indices[t + 2];
    const Vector3 e1 = mesh.vertices[i2] - mesh.vertices[i1];
    const Vector3 e2 = mesh.vertices[i3] - mesh.vertices[i1];
    const Vector2 d1 = mesh.uv[i2] - mesh.uv[i1];
    const Vector2 d2 = mesh.uv[i3] - mesh.uv[i1];
    const float det = d1.x * d2.y - d2.x * d1.y;
    // The shard's side faces repeat UVs, so their UV triangles have no area: r = 0 there.
    const float r = det == 0.0f ? 0.0f : 1.0f / det;
    const Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
    const Vector3 u = (e2 * d1.x - e1 * d2.x) * r;
    for (uint32_t i : {i1, i2, i3}) {
      tan1[i] += s;
      tan2[i] += u;
    }
  }
  std::vector<Vector4> tangents(count);
  for (size_t i = 0; i < count; ++i) {
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
    // Removes the part along the normal; what is left may be almost zero, which could not be
    // normalised.
    Vector3 tangent = (tan1[i] - n * Vector3::Dot(n, tan1[i]));
    tangent =
        tangent.SqrMagnitude() > 1e-20f ? tangent.Normalized() : Vector3::AnyPerpendicular(n).Normalized();
    // The sign records mirrored UVs: normal (0,0,1) and tangent (1,0,0) cross to (0,1,0), so a v
    // direction of (0,-1,0) gives -1.
    const float w = Vector3::Dot(Vector3::Cross(n, tangent), tan2[i]) < 0.0f ? -1.0f : 1.0f;
    tangents[i] = Vector4(tangent.x, tangent.y, tangent.z, w);
  }
  return tangents;
}

}  // namespace helperkit
