#include "engine/mesh/MeshPrimitives.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

/// Collects vertices and triangles. Each triangle is wound so that its face normal agrees with
/// its vertices' normals (clockwise seen from outside).
class MeshPrimitivesBuilder {
 public:
  uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    m_positions.push_back(position);
    m_normals.push_back(normal);
    m_uvs.push_back(uv);
    return static_cast<uint32_t>(m_positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    Vector3 n = Vector3::Cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
    if (n.SqrMagnitude() <= 1e-12f) {
      return;  // degenerate (the poles of a sphere)
    }
    if (Vector3::Dot(n, m_normals[a] + m_normals[b] + m_normals[c]) < 0.0f) {
      std::swap(b, c);
    }
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
  }
  /// A quad a-b-c-d, corners in order around its edge.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(m_positions));
    mesh->SetNormals(std::move(m_normals));
    mesh->SetUVs(std::move(m_uvs));
    mesh->SetTriangles(std::move(m_indices));
    return mesh;
  }

 private:
  std::vector<Vector3> m_positions;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uvs;
  std::vector<uint32_t> m_indices;
};

/// One flat quad face: corners in order around the edge.
void MeshPrimitivesFace(MeshPrimitivesBuilder& b, const std::array<Vector3, 4>& corners, Vector3 normal) {
  static constexpr Vector2 kUvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  uint32_t i[4];
  for (size_t k = 0; k < 4; ++k) {
    i[k] = b.Vertex(corners[k], normal, kUvs[k]);
  }
  b.Quad(i[0], i[1], i[2], i[3]);
}

/// One flat triangle face.
void MeshPrimitivesTriangleFace(MeshPrimitivesBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2,
                                Vector3 normal) {
  uint32_t a = b.Vertex(p0, normal, Vector2(0.0f, 0.0f));
  uint32_t c = b.Vertex(p1, normal, Vector2(1.0f, 0.0f));
  uint32_t d = b.Vertex(p2, normal, Vector2(0.0f, 1.0f));
  b.Triangle(a, c, d);
}

std::shared_ptr<Mesh> MeshPrimitivesCube() {
  MeshPrimitivesBuilder b;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n;
      n[axis] = sign;
      Vector3 u;
      u[(axis + 1) % 3] = h;
      Vector3 v;
      v[(axis + 2) % 3] = h;
      Vector3 c = n * h;
      MeshPrimitivesFace(b, {c - u - v, c + u - v, c + u + v, c - u + v}, n);
    }
  }
  return b.Finish("Cube");
}

/// One ring of a surface of revolution about y: its radius and height, and the normal's radial
/// and vertical parts there.
struct MeshPrimitivesRing {
  float radius;
  float y;
  float normalRadial;
  float normalY;
};

/// Sweeps the rings around the y axis in `segments` steps, joining neighbouring rings with quads.
void MeshPrimitivesLathe(MeshPrimitivesBuilder& b, const std::vector<MeshPrimitivesRing>& rings,
                         int segments) {
  std::vector<uint32_t> previous;
  for (size_t r = 0; r < rings.size(); ++r) {
    const MeshPrimitivesRing& ring = rings[r];
    std::vector<uint32_t> current;
    for (int s = 0; s <= segments; ++s) {
      float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(angle);
      float sn = std::sin(angle);
      Vector3 p(ring.radius * c, ring.y, ring.radius * sn);
      Vector3 n = Vector3(ring.normalRadial * c, ring.normalY, ring.normalRadial * sn).Normalized();
      float v = rings.size() > 1 ? static_cast<float>(r) / static_cast<float>(rings.size() - 1) : 0.0f;
      current.push_back(b.Vertex(p, n, Vector2(static_cast<float>(s) / static_cast<float>(segments), v)));
    }
    if (!previous.empty()) {
      for (size_t s = 0; s < static_cast<size_t>(segments); ++s) {
        b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
      }
    }
    previous = std::move(current);
  }
}

/// A flat disc at height `y` facing `normalY` (+1 up, -1 down).
void MeshPrimitivesDisc(MeshPrimitivesBuilder& b, float radius, float y, float normalY, int segments) {
  Vector3 n(0.0f, normalY, 0.0f);
  uint32_t centre = b.Vertex(Vector3(0.0f, y, 0.0f), n, Vector2(0.5f, 0.5f));
  std::vector<uint32_t> rim;
  for (int s = 0; s <= segments; ++s) {
    float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    float c = std::cos(angle);
    float sn = std::sin(angle);
    rim.push_back(
        b.Vertex(Vector3(radius * c, y, radius * sn), n, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * sn)));
  }
  for (size_t s = 0; s < static_cast<size_t>(segments); ++s) {
    b.Triangle(centre, rim[s], rim[s + 1]);
  }
}

std::shared_ptr<Mesh> MeshPrimitivesSphere() {
  MeshPrimitivesBuilder b;
  constexpr int kRings = 12;
  std::vector<MeshPrimitivesRing> rings;
  for (int i = 0; i <= kRings; ++i) {
    float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(kRings);  // from the bottom pole
    float radial = std::sin(theta);
    float y = -std::cos(theta);
    rings.push_back({0.5f * radial, 0.5f * y, radial, y});
  }
  MeshPrimitivesLathe(b, rings, 24);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitivesCapsule() {
  MeshPrimitivesBuilder b;
  constexpr int kCapRings = 6;
  const float radius = 0.5f;
  const float half = 0.5f;  // half the straight part: 2 m tall overall
  std::vector<MeshPrimitivesRing> rings;
  for (int i = 0; i <= kCapRings; ++i) {
    float theta = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(kCapRings);
    rings.push_back(
        {radius * std::sin(theta), -half - radius * std::cos(theta), std::sin(theta), -std::cos(theta)});
  }
  for (int i = 0; i <= kCapRings; ++i) {
    float theta = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(kCapRings);
    rings.push_back(
        {radius * std::cos(theta), half + radius * std::sin(theta), std::cos(theta), std::sin(theta)});
  }
  MeshPrimitivesLathe(b, rings, 24);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitivesCylinder() {
  MeshPrimitivesBuilder b;
  constexpr int kSegments = 24;
  MeshPrimitivesLathe(b, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, kSegments);
  MeshPrimitivesDisc(b, 0.5f, 1.0f, 1.0f, kSegments);
  MeshPrimitivesDisc(b, 0.5f, -1.0f, -1.0f, kSegments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitivesPlane() {
  MeshPrimitivesBuilder b;
  constexpr int kCells = 10;
  const Vector3 up = Vector3::Up();
  std::vector<uint32_t> grid;
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      float u = static_cast<float>(x) / kCells;
      float v = static_cast<float>(z) / kCells;
      grid.push_back(b.Vertex(Vector3(5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v), up, Vector2(u, v)));
    }
  }
  const size_t row = kCells + 1;
  for (size_t z = 0; z < kCells; ++z) {
    for (size_t x = 0; x < kCells; ++x) {
      b.Quad(grid[z * row + x], grid[z * row + x + 1], grid[(z + 1) * row + x + 1], grid[(z + 1) * row + x]);
    }
  }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitivesQuad() {
  MeshPrimitivesBuilder b;
  MeshPrimitivesFace(b,
                     {Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, -0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f),
                      Vector3(-0.5f, 0.5f, 0.0f)},
                     Vector3::Back());
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> MeshPrimitivesWedge() {
  MeshPrimitivesBuilder b;
  const float h = 0.5f;
  // Corners of the cross-section in the yz plane: bottom front, bottom back, top back.
  const Vector3 bf(0.0f, -h, -h);
  const Vector3 bb(0.0f, -h, h);
  const Vector3 tb(0.0f, h, h);
  const Vector3 left(-h, 0.0f, 0.0f);
  const Vector3 right(h, 0.0f, 0.0f);
  MeshPrimitivesFace(b, {bf + left, bf + right, bb + right, bb + left}, Vector3::Down());
  MeshPrimitivesFace(b, {bb + left, bb + right, tb + right, tb + left}, Vector3::Forward());
  MeshPrimitivesFace(b, {bf + left, bf + right, tb + right, tb + left},
                     Vector3(0.0f, 1.0f, -1.0f).Normalized());
  MeshPrimitivesTriangleFace(b, bf + left, bb + left, tb + left, Vector3::Left());
  MeshPrimitivesTriangleFace(b, bf + right, bb + right, tb + right, Vector3::Right());
  return b.Finish("Wedge");
}

std::shared_ptr<Mesh> MeshPrimitivesMake(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return MeshPrimitivesCube();
    case PrimitiveType::Sphere:
      return MeshPrimitivesSphere();
    case PrimitiveType::Capsule:
      return MeshPrimitivesCapsule();
    case PrimitiveType::Cylinder:
      return MeshPrimitivesCylinder();
    case PrimitiveType::Plane:
      return MeshPrimitivesPlane();
    case PrimitiveType::Quad:
      return MeshPrimitivesQuad();
    case PrimitiveType::Wedge:
      return MeshPrimitivesWedge();
    case PrimitiveType::None:
      break;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const Mesh> MeshPrimitives::Get(PrimitiveType type) {
  // Built once per process: the meshes never change, so every engine may share them.
  static std::array<std::shared_ptr<const Mesh>, 8>* cache = new std::array<std::shared_ptr<const Mesh>, 8>();
  auto index = static_cast<size_t>(type);
  if (index >= cache->size() || type == PrimitiveType::None) {
    return nullptr;
  }
  if (!(*cache)[index]) {
    (*cache)[index] = MeshPrimitivesMake(type);
  }
  return (*cache)[index];
}

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
  return MeshPrimitivesMake(type);
}

}  // namespace engine
