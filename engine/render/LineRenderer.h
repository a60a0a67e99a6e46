#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A camera-facing line through a list of points (ropes, aiming guides), drawn unlit with its
/// first material's texture and shader (Transparent when it has none), its colour faded from
/// start to end and multiplied by the material colour.
class LineRenderer : public Renderer {
  PF_COMPONENT(LineRenderer, Renderer)

 public:
  int GetPositionCount() const { return static_cast<int>(m_positions.size()); }
  /// Grows (with zero points) or shrinks the point list.
  void SetPositionCount(int count);
  /// Point `index`, or zero when out of range.
  Vector3 GetPosition(int index) const;
  /// Out-of-range indices are ignored.
  void SetPosition(int index, const Vector3& position);
  void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
  /// Points in world space (true) or in the object's local space (false).
  bool GetUseWorldSpace() const { return m_useWorldSpace; }
  void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
  void SetWidth(float start, float end);
  void SetColors(const Color& start, const Color& end);
  float GetStartWidth() const { return m_startWidth; }
  float GetEndWidth() const { return m_endWidth; }

  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  std::vector<Vector3> m_positions;
  bool m_useWorldSpace = true;
  bool m_loop = false;
  float m_startWidth = 0.1f;
  float m_endWidth = 0.1f;
  Color m_startColor = Color::White();
  Color m_endColor = Color::White();
};

}  // namespace engine
