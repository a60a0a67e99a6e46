#pragma once

#include <deque>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A fading ribbon behind a moving object: a point is added each frame the object has moved at
/// least `m_minVertexDistance` metres, and each point lives `m_time` seconds of game time. Drawn
/// like a LineRenderer, from the newest point (start width and colour) to the oldest.
class TrailRenderer : public Renderer {
  PF_COMPONENT(TrailRenderer, Renderer)

 public:
  float GetTime() const { return m_time; }
  void SetTime(float seconds) { m_time = seconds; }
  bool GetEmitting() const { return m_emitting; }
  void SetEmitting(bool emitting) { m_emitting = emitting; }
  /// Removes every point.
  void Clear() { m_points.clear(); }
  int PositionCount() const { return static_cast<int>(m_points.size()); }

  void LateUpdate() override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  struct TrailPoint {
    Vector3 position;
    float born;
  };
  float m_time = 1.0f;
  float m_minVertexDistance = 0.1f;
  bool m_emitting = true;
  float m_startWidth = 0.2f;
  float m_endWidth = 0.0f;
  Color m_startColor = Color::White();
  Color m_endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
  std::deque<TrailPoint> m_points;
};

}  // namespace engine
