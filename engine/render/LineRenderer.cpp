/*
 * Turns a list of points into a ribbon of triangles for one camera. Points are brought to world
 * space, closed into a loop if asked, given a width and colour each, and appended to the draw
 * list's dynamic batch for the material.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/StripBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(LineRenderer) {
  type.Field("m_positions", &LineRenderer::m_positions);
  type.Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace);
  type.Field("m_loop", &LineRenderer::m_loop);
  type.Field("m_startWidth", &LineRenderer::m_startWidth);
  type.Field("m_endWidth", &LineRenderer::m_endWidth);
  type.Field("m_startColor", &LineRenderer::m_startColor);
  type.Field("m_endColor", &LineRenderer::m_endColor);
}

// A negative count is taken as zero and empties the list.
void LineRenderer::SetPositionCount(int count) {
  m_positions.resize(static_cast<size_t>(std::max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= GetPositionCount()) {
    return Vector3::Zero();
  }
  return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index >= 0 && index < GetPositionCount()) {
    m_positions[static_cast<size_t>(index)] = position;
  }
}

void LineRenderer::SetWidth(float start, float end) {
  m_startWidth = start;
  m_endWidth = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  m_startColor = start;
  m_endColor = end;
}

void LineRenderer::CollectDraws(DrawList& list, const Camera& camera) {
  // Two points are the least that make a segment, and they keep the divisor of t below at 1 or
  // more.
  if (m_positions.size() < 2) {
    return;
  }
  std::vector<Vector3> points;
  points.reserve(m_positions.size() + 1);
  for (const Vector3& p : m_positions) {
    points.push_back(m_useWorldSpace ? p : GetTransform().TransformPoint(p));
  }
  if (m_loop) {
    // Repeating the first point draws the segment back to the start. The fade runs over this extra
    // point as well.
    points.push_back(points.front());
  }
  const Material* material = DrawnMaterial(0);
  // Dynamic batches are not split by material colour, so the tint has to be baked into the vertex
  // colours.
  const Color tint = material != nullptr ? material->GetColor() : Color::White();
  std::vector<float> widths;
  std::vector<Color> colors;
  for (size_t i = 0; i < points.size(); ++i) {
    // Spacing goes by point index, not distance. Three looped points become four, with t at 0,
    // 1/3, 2/3 and 1, so widths from 0.1 to 0.4 give 0.1, 0.2, 0.3 and 0.4.
    const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    widths.push_back(m_startWidth + (m_endWidth - m_startWidth) * t);
    colors.push_back(Color::Lerp(m_startColor, m_endColor, t) * tint);
  }
  StripBuilder::Ribbon(list.Dynamic(material), points, widths, colors, camera.GetTransform().GetPosition());
}

}  // namespace engine
