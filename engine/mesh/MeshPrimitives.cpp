#include "engine/mesh/MeshPrimitives.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Adds a flat quad whose corners are given clockwise as seen from outside.
void PrimitiveAddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uv.insert(m.uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void PrimitiveAddTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
  m.vertices.insert(m.vertices.end(), {a, b, c});
  m.normals.insert(m.normals.end(), {n, n, n});
  m.uv.insert(m.uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1)});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A surface of revolution about y from a profile of (radius, y) points, bottom to top, with
// smooth normals given per profile point.
void PrimitiveAddLathe(Mesh& m, const std::vector<Vector2>& profile,
                       const std::vector<Vector2>& profileNormals, int segments) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  const auto columns = static_cast<uint32_t>(segments + 1);
  for (size_t r = 0; r < profile.size(); ++r) {
    for (int s = 0; s <= segments; ++s) {
      float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float cs = std::cos(angle);
      float sn = std::sin(angle);
      m.vertices.emplace_back(profile[r].x * cs, profile[r].y, profile[r].x * sn);
      m.normals.push_back(
          Vector3(profileNormals[r].x * cs, profileNormals[r].y, profileNormals[r].x * sn).Normalized());
      m.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                        static_cast<float>(r) / static_cast<float>(profile.size() - 1));
    }
  }
  for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = base + r * columns + s;
      uint32_t b = a + columns;
      // The angle grows from +x towards +z, which moves to the right of a viewer outside, so
      // a, b, b+1 (up, then right) is clockwise seen from outside.
      // At a pole a whole ring sits on one point; leave out the triangle that would have no area.
      if (profile[r + 1].x > 0.0f) {
        m.indices.insert(m.indices.end(), {a, b, b + 1});
      }
      if (profile[r].x > 0.0f) {
        m.indices.insert(m.indices.end(), {a, b + 1, a + 1});
      }
    }
  }
}

std::shared_ptr<Mesh> PrimitiveFinish(std::shared_ptr<Mesh> m) {
  m->MarkChanged();
  return m;
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Cube() {
  auto m = std::make_shared<Mesh>();
  const float h = 0.5f;
  // Each face: corners clockwise seen from outside.
  PrimitiveAddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // front (-z)
  PrimitiveAddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back (+z)
  PrimitiveAddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // left (-x)
  PrimitiveAddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right (+x)
  PrimitiveAddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top (+y)
  PrimitiveAddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom (-y)
  return PrimitiveFinish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vector2> profile;
  for (int r = 0; r <= rings; ++r) {
    float phi = -Mathf::PI / 2.0f + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    // cos(+-pi/2) is not exactly 0 in floats; the poles must be.
    float radius = (r == 0 || r == rings) ? 0.0f : 0.5f * std::cos(phi);
    profile.emplace_back(radius, 0.5f * std::sin(phi));
  }
  PrimitiveAddLathe(*m, profile, profile, segments);
  return PrimitiveFinish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vector2> profile;
  std::vector<Vector2> normals;
  for (int r = 0; r <= rings; ++r) {  // bottom hemisphere, centre at y = -0.5
    float phi = -Mathf::PI / 2.0f + (Mathf::PI / 2.0f) * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(r == 0 ? 0.0f : 0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi));
    normals.emplace_back(std::cos(phi), std::sin(phi));
  }
  for (int r = 0; r <= rings; ++r) {  // top hemisphere, centre at y = +0.5
    float phi = (Mathf::PI / 2.0f) * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(r == rings ? 0.0f : 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi));
    normals.emplace_back(std::cos(phi), std::sin(phi));
  }
  PrimitiveAddLathe(*m, profile, normals, segments);
  return PrimitiveFinish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  PrimitiveAddLathe(*m, {Vector2(0.5f, -1.0f), Vector2(0.5f, 1.0f)}, {Vector2(1, 0), Vector2(1, 0)},
                    segments);
  for (int s = 0; s < segments; ++s) {
    float a0 = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    float a1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(segments);
    Vector3 p0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0));
    Vector3 p1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
    Vector3 up(0, 1, 0);
    PrimitiveAddTriangle(*m, up, p1 + up, p0 + up);   // top cap, seen from above
    PrimitiveAddTriangle(*m, -up, p0 - up, p1 - up);  // bottom cap, seen from below
  }
  return PrimitiveFinish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Plane() {
  auto m = std::make_shared<Mesh>();
  const float h = 5.0f;
  PrimitiveAddQuad(*m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
  return PrimitiveFinish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Quad() {
  auto m = std::make_shared<Mesh>();
  const float h = 0.5f;
  PrimitiveAddQuad(*m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0});
  return PrimitiveFinish(m);
}

std::shared_ptr<Mesh> MeshPrimitives::Wedge() {
  auto m = std::make_shared<Mesh>();
  const float h = 0.5f;
  PrimitiveAddQuad(*m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // slope, facing up and forward
  PrimitiveAddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back (+z)
  PrimitiveAddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom (-y)
  PrimitiveAddTriangle(*m, {-h, -h, h}, {-h, h, h}, {-h, -h, -h});           // left side (-x)
  PrimitiveAddTriangle(*m, {h, -h, -h}, {h, h, h}, {h, -h, h});              // right side (+x)
  return PrimitiveFinish(m);
}

namespace {

std::shared_ptr<Asset> PrimitiveBuiltIn(std::string_view name) {
  return MeshPrimitives::ByName(name);
}

[[maybe_unused]] const bool kPrimitivesRegistered = [] {
  for (const char* name : {"cube", "sphere", "capsule", "cylinder", "plane", "quad", "wedge"}) {
    AssetDatabase::RegisterBuiltIn(name, &PrimitiveBuiltIn);
  }
  return true;
}();

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::ByName(std::string_view name) {
  if (name == "cube") {
    return Cube();
  }
  if (name == "sphere") {
    return Sphere();
  }
  if (name == "capsule") {
    return Capsule();
  }
  if (name == "cylinder") {
    return Cylinder();
  }
  if (name == "plane") {
    return Plane();
  }
  if (name == "quad") {
    return Quad();
  }
  if (name == "wedge") {
    return Wedge();
  }
  return nullptr;
}

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
    case PrimitiveType::Wedge:
      return Wedge();
    case PrimitiveType::None:
      break;
  }
  return nullptr;
}

std::shared_ptr<const Mesh> MeshPrimitives::Get(PrimitiveType type) {
  // Made once per process and kept for its whole life (colliders and renderers share them).
  static auto* cache = new std::array<std::shared_ptr<const Mesh>, 8>();
  auto index = static_cast<size_t>(type);
  if (index >= cache->size()) {
    return nullptr;
  }
  if (!(*cache)[index]) {
    (*cache)[index] = Create(type);
  }
  return (*cache)[index];
}

}  // namespace engine
