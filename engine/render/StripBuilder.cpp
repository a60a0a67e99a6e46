/*
 * Appends vertices and triangle indices to a batch that may already hold other shapes, so new
 * indices are offset by the vertex count found on entry. A ribbon gets two vertices per point,
 * spread across the view direction, and a billboard gets four corners along the camera's axes.
 * Nothing is stored between calls.
 */
#include "engine/render/StripBuilder.h"

#include <algorithm>

namespace engine {

void StripBuilder::Ribbon(DynamicBatch& batch, const std::vector<Vector3>& points,
                          const std::vector<float>& widths, const std::vector<Color>& colors,
                          const Vector3& cameraPosition) {
  const size_t n = points.size();
  if (n < 2 || widths.size() != n || colors.size() != n) {
    return;
  }
  const uint32_t base = static_cast<uint32_t>(batch.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    const Vector3 prev = points[i == 0 ? 0 : i - 1];
    const Vector3 next = points[i + 1 < n ? i + 1 : n - 1];
    Vector3 tangent = (next - prev).Normalized();
    Vector3 toCamera = (cameraPosition - points[i]).Normalized();
    Vector3 side = Vector3::Cross(tangent, toCamera).Normalized();
    // When the ribbon runs straight towards or away from the camera, the cross product is close to
    // zero and gives no side, so world up takes the place of the view direction.
    if (side.SqrMagnitude() < 1e-8f) {
      side = Vector3::Cross(tangent, Vector3::Up()).Normalized();
    }
    const Vector3 offset = side * (widths[i] * 0.5f);
    const Color32 c(colors[i]);
    // The early return guarantees that n - 1 is at least 1; three points get u of 0, 0.5 and 1.
    const float u = static_cast<float>(i) / static_cast<float>(n - 1);
    batch.vertices.push_back(DynamicVertex{points[i] - offset, c, Vector2(u, 0.0f)});
    batch.vertices.push_back(DynamicVertex{points[i] + offset, c, Vector2(u, 1.0f)});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    // With base 10, segment 1 has a = 12: vertices 12 and 13 belong to point 1, 14 and 15 to point
    // 2.
    const uint32_t a = base + i * 2;
    // Both windings, so a ribbon shows from either side.
    batch.indices.insert(batch.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    batch.indices.insert(batch.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

void StripBuilder::Billboard(DynamicBatch& batch, const Vector3& center, float size, const Color& color,
                             const Vector3& cameraRight, const Vector3& cameraUp) {
  const Vector3 r = cameraRight * (size * 0.5f);
  const Vector3 u = cameraUp * (size * 0.5f);
  const Color32 c(color);
  const uint32_t base = static_cast<uint32_t>(batch.vertices.size());
  batch.vertices.push_back(DynamicVertex{center - r - u, c, Vector2(0.0f, 0.0f)});
  batch.vertices.push_back(DynamicVertex{center - r + u, c, Vector2(0.0f, 1.0f)});
  batch.vertices.push_back(DynamicVertex{center + r + u, c, Vector2(1.0f, 1.0f)});
  batch.vertices.push_back(DynamicVertex{center + r - u, c, Vector2(1.0f, 0.0f)});
  // Two triangles share the diagonal from base to base + 2, in one winding only, unlike the
  // ribbon.
  batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
