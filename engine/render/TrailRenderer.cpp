/*
 * Keeps a queue of timed positions, oldest in front, and turns it into a ribbon when drawn.
 * LateUpdate drops and adds points, while CollectDraws only reads them, so several cameras can
 * draw the same trail. Width and colour are worked out from each point's age at draw time and are
 * not stored.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/StripBuilder.h"
#include "engine/time/Time.h"

namespace engine {

PF_DEFINE_COMPONENT(TrailRenderer) {
  type.Field("m_time", &TrailRenderer::m_time);
  type.Field("m_minVertexDistance", &TrailRenderer::m_minVertexDistance);
  type.Field("m_emitting", &TrailRenderer::m_emitting);
  type.Field("m_startWidth", &TrailRenderer::m_startWidth);
  type.Field("m_endWidth", &TrailRenderer::m_endWidth);
  type.Field("m_startColor", &TrailRenderer::m_startColor);
  type.Field("m_endColor", &TrailRenderer::m_endColor);
}

void TrailRenderer::LateUpdate() {
  const float now = Time::GetTime();
  // Points are added in time order, so the loop can stop at the first one young enough. Running it
  // before the emitting test lets a trail that was switched off still fade away.
  while (!m_points.empty() && now - m_points.front().born > m_time) {
    m_points.pop_front();
  }
  if (!m_emitting) {
    return;
  }
  const Vector3 here = GetTransform().GetPosition();
  if (m_points.empty() || Vector3::Distance(m_points.back().position, here) >= m_minVertexDistance) {
    m_points.push_back(TrailPoint{here, now});
  }
}

void TrailRenderer::CollectDraws(DrawList& list, const Camera& camera) {
  // A ribbon needs two points, and the division by m_time below needs a positive value.
  if (m_points.size() < 2 || m_time <= 0.0f) {
    return;
  }
  const float now = Time::GetTime();
  const Material* material = DrawnMaterial(0);
  const Color tint = material != nullptr ? material->GetColor() : Color::White();
  std::vector<Vector3> points;
  std::vector<float> widths;
  std::vector<Color> colors;
  for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) {
    // The cap covers points that outlived m_time since the last LateUpdate. With the default
    // settings, a point 0.25 s old gets a width of 0.2 + (0 - 0.2) * 0.25 = 0.15.
    const float age = std::min(1.0f, (now - it->born) / m_time);
    points.push_back(it->position);
    widths.push_back(m_startWidth + (m_endWidth - m_startWidth) * age);
    colors.push_back(Color::Lerp(m_startColor, m_endColor, age) * tint);
  }
  StripBuilder::Ribbon(list.Dynamic(material), points, widths, colors, camera.GetTransform().GetPosition());
}

}  // namespace engine
