#pragma once

#include "engine/math/Vector2.h"
#include "helper_kit/motion/SplinePath.h"

namespace helperkit {

/// Moves a point along a SplinePath from anchor to anchor. Position index k is anchor k: the end
/// of segment k - 1, or the start of segment 0 for k = 0. Only the first `m_maxPositionIndices`
/// anchors can be targets. Its owner sets a target and calls Update each frame; it travels at
/// about `Speed` path units per second (each segment's parameter rate is the speed over the
/// straight distance to the neighbouring segment's same point). Holds its own copy of the path.
/// A plain value; not thread-safe.
class SplineMover {
 public:
  float Speed = 1.0f;
  bool IsMoving = false;

  /// A mover standing at anchor `positionIndex`, aiming there too.
  void Create(int positionIndex, int maxPositionIndices, float speed, SplinePath path);

  int TargetPositionIndex() const { return m_targetPositionIndex; }
  void SetTargetPositionIndex(int positionIndex) { SetTargetPosition(positionIndex); }
  /// Heads for anchor `positionIndex` (clamped to the targets allowed).
  void SetTargetPosition(int positionIndex);
  /// One step of `deltaTime` seconds towards the target.
  void Update(float deltaTime);

  /// clamp(`currentSegmentIndex` + `dir`, 0, max - 2).
  int GetNextSegmentIndex(int currentSegmentIndex, int dir) const;
  /// `m_maxPositionIndices` - 1.
  int GetMaxSegments() const { return m_maxPositionIndices - 1; }
  /// Where it is now.
  engine::Vector2 GetPosition() const { return m_path.GetPosition(m_segmentIndex, m_t); }
  int SegmentIndex() const { return m_segmentIndex; }
  float T() const { return m_t; }

 private:
  void FromPositionIndex(int positionIndex, int& segment, float& t) const;

  int m_maxPositionIndices = 0;
  int m_targetPositionIndex = 0;
  int m_targetSegmentIndex = 0;
  float m_targetT = 0.0f;
  int m_segmentIndex = 0;
  float m_t = 0.0f;
  SplinePath m_path;
  float m_lastT = 0.0f;
};

}  // namespace helperkit
