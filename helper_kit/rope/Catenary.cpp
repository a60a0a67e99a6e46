/*
 * Builds a sagging wire between two transforms and hands it to a line renderer or turns it into a
 * mesh. Start prepares the source shape for mesh mode and builds once; LateUpdate rebuilds while
 * that is enabled. Both go through Regenerate, which stores world-space points from WirePoints in
 * m_points and then passes them to the renderer or to GenerateWithPrimitive.
 */
#include "helper_kit/rope/Catenary.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/TemplateCheck.h"
#include "engine/scene/Transform.h"

namespace helperkit {

using engine::Vector3;

PF_DEFINE_COMPONENT(Catenary) {
  type.Field("wireRadius", &Catenary::wireRadius);
  type.Field("wireCatenary", &Catenary::wireCatenary);
  type.Field("wireResolution", &Catenary::wireResolution);
  type.Field("p1", &Catenary::p1);
  type.Field("p2", &Catenary::p2);
  type.Field("autoRegnerate", &Catenary::autoRegnerate);
  type.Field("useLineRenderer", &Catenary::useLineRenderer);
  type.Field("primitive", &Catenary::primitive);
}

float Catenary::CosH(float t) {
  return (std::exp(t) + std::exp(-t)) / 2.0f;
}

float Catenary::CalculateCatenary(float a, float x) {
  return a * CosH(x / a);
}

std::vector<Vector3> Catenary::WirePoints(Vector3 from, Vector3 to, float resolution, float a) {
  std::vector<Vector3> points;
  // Written as negated comparisons so that NaN is rejected along with zero and negative values.
  if (!(resolution > 0.0f) || !(a > 0.0f)) {
    return points;
  }
  const float d = (to - from).Magnitude();
  // A distance of 1 at resolution 0.3 gives 4 points, at 0, 0.3, 0.6 and 1: the last span takes up
  // the remainder. Ends closer together than one resolution give just the two end points.
  const int n = static_cast<int>(d / resolution + 1.0f);
  if (n < 2) {
    return {from, to};
  }
  const Vector3 u = d > 0.0f ? (to - from) / d : Vector3::Zero();
  points.resize(static_cast<size_t>(n));
  points.front() = from;
  points.back() = to;
  // This is the curve's height at either end, so subtracting from it makes the sag 0 there and
  // greatest midway. With a = 10 and d = 10 it is about 11.28, and the middle hangs about 1.28
  // lower.
  const float top = CalculateCatenary(a, d / 2.0f);
  for (int i = 1; i <= n - 2; ++i) {
    const float s = resolution * static_cast<float>(i);
    Vector3 p = from + u * s;
    // Shifting s by half the distance puts the lowest point of the cosh midway. Only y changes, so
    // the wire sags straight down even when its ends differ in height.
    p.y -= top - CalculateCatenary(a, s - d / 2.0f);
    points[static_cast<size_t>(i)] = p;
  }
  return points;
}

void Catenary::CheckContent(engine::TemplateCheck& check) const {
  if (!(wireResolution > 0.0f)) {
    check.Problem(*this, {{this, "wireResolution"}}, "the wire resolution must be above 0 metres");
  }
  if (!(wireCatenary > 0.0f)) {
    check.Problem(*this, {{this, "wireCatenary"}}, "the catenary parameter must be above 0");
  }
}

void Catenary::Start() {
  if (!useLineRenderer) {
    engine::PrimitiveType shape = primitive;
    // Segments are stretched along the shape's y axis, so shapes without a body to stretch are
    // replaced by a cube.
    if (shape == engine::PrimitiveType::Plane || shape == engine::PrimitiveType::Quad ||
        shape == engine::PrimitiveType::None) {
      shape = engine::PrimitiveType::Cube;
    }
    primitiveMesh = engine::MeshPrimitives::Get(shape);
    // The unscaled height along y, which GenerateWithPrimitive divides by to make each piece
    // exactly as long as its segment.
    primitiveHeight =
        shape == engine::PrimitiveType::Capsule || shape == engine::PrimitiveType::Cylinder ? 2.0f : 1.0f;
  }
  Regenerate();
}

void Catenary::LateUpdate() {
  if (autoRegnerate) {
    Regenerate();
  }
}

void Catenary::Regenerate() {
  const engine::Transform* a = p1.Get();
  const engine::Transform* b = p2.Get();
  // With an end missing, the points and whatever is drawn stay as they were last built.
  if (a == nullptr || b == nullptr) {
    return;
  }
  m_points = WirePoints(a->GetPosition(), b->GetPosition(), wireResolution, wireCatenary);
  if (useLineRenderer) {
    if (engine::LineRenderer* line = GetComponent<engine::LineRenderer>()) {
      // The points are world positions, so the renderer must not apply the object's transform to
      // them.
      line->SetUseWorldSpace(true);
      line->SetPositions(m_points);
    }
    return;
  }
  GenerateWithPrimitive();
}

void Catenary::GenerateWithPrimitive() {
  // The source mesh is loaded only by a Start in mesh mode; without it, or without a segment to
  // cover, the filter and collider are left untouched.
  if (primitiveMesh == nullptr || m_points.size() < 2) {
    return;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  const engine::Transform& own = GetTransform();
  const engine::Mesh& source = *primitiveMesh;
  for (size_t k = 0; k + 1 < m_points.size(); ++k) {
    const Vector3 segment = m_points[k + 1] - m_points[k];
    const float length = segment.Magnitude();
    const engine::Quaternion r =
        engine::Quaternion::FromToRotation(Vector3::Up(), length > 0.0f ? segment / length : Vector3::Up());
    // The width is a diameter, so a radius of 0.02 scales by 0.04. A segment 0.1 long scales a
    // shape of height 2 by 0.05 in y.
    const Vector3 scale(2.0f * wireRadius, length / primitiveHeight, 2.0f * wireRadius);
    const auto offset = static_cast<uint32_t>(mesh->vertices.size());
    for (size_t v = 0; v < source.vertices.size(); ++v) {
      // Raising the shape by half its height puts its base at the origin, so scaling and rotation
      // start from point k and the top reaches point k + 1. The result is converted to the
      // object's local space, because the mesh is placed by the object's own transform.
      const Vector3 lifted = source.vertices[v] + Vector3(0.0f, primitiveHeight / 2.0f, 0.0f);
      mesh->vertices.push_back(own.InverseTransformPoint(m_points[k] + r * Vector3::Scale(lifted, scale)));
      if (v < source.normals.size()) {
        mesh->normals.push_back(own.InverseTransformDirection(r * source.normals[v]));
      }
      if (v < source.uv.size()) {
        mesh->uv.push_back(source.uv[v]);
      }
    }
    for (uint32_t index : source.indices) {
      // Each copy's indices are shifted past the vertices already added: with 24 source vertices,
      // the third segment starts at 48.
      mesh->indices.push_back(index + offset);
    }
  }
  mesh->MarkChanged();
  if (engine::MeshCollider* collider = GetComponent<engine::MeshCollider>()) {
    collider->SetSharedMesh(mesh);
  }
  if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>()) {
    filter->SetMesh(mesh);
  }
}

}  // namespace helperkit
