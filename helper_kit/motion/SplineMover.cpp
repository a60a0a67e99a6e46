/*
 * Steps a position, held as a segment index and a parameter t, along its own copy of a spline path
 * towards a target anchor. Create and SetTargetPosition turn an anchor index into such a pair
 * through FromPositionIndex, and each Update brings the current pair nearer to the target pair.
 * Create must run first, since it takes the path and sets the limit that the later clamps rely on.
 */
#include "helper_kit/motion/SplineMover.h"

#include <utility>

#include "engine/math/Mathf.h"

namespace helperkit {

void SplineMover::Create(int positionIndex, int maxPositionIndices, float speed, SplinePath path) {
  m_path = std::move(path);
  // A path of 3 segments has 4 anchors, so a request for 10 is cut to 4. The floor of 1 keeps the
  // range 0 to max - 1 valid even for a path without segments.
  m_maxPositionIndices =
      engine::Mathf::Max(1, engine::Mathf::Min(maxPositionIndices, m_path.NumSegments() + 1));
  Speed = speed;
  SetTargetPosition(positionIndex);
  m_segmentIndex = m_targetSegmentIndex;
  m_t = m_targetT;
  m_lastT = m_t;
  IsMoving = false;
}

void SplineMover::FromPositionIndex(int positionIndex, int& segment, float& t) const {
  const int index = engine::Mathf::Clamp(positionIndex, 0, m_maxPositionIndices - 1);
  segment = index == 0 ? 0 : index - 1;
  t = index == 0 ? 0.0f : 1.0f;
}

void SplineMover::SetTargetPosition(int positionIndex) {
  m_targetPositionIndex = engine::Mathf::Clamp(positionIndex, 0, m_maxPositionIndices - 1);
  FromPositionIndex(m_targetPositionIndex, m_targetSegmentIndex, m_targetT);
}

int SplineMover::GetNextSegmentIndex(int currentSegmentIndex, int dir) const {
  return engine::Mathf::Clamp(currentSegmentIndex + dir, 0, engine::Mathf::Max(0, m_maxPositionIndices - 2));
}

void SplineMover::Update(float deltaTime) {
  if (m_path.NumSegments() == 0 || (m_segmentIndex == m_targetSegmentIndex && m_t == m_targetT)) {
    IsMoving = false;
    return;
  }
  IsMoving = true;
  int dir = 0;
  if (m_segmentIndex != m_targetSegmentIndex) {
    dir = m_segmentIndex < m_targetSegmentIndex ? 1 : -1;
  } else {
    dir = m_t < m_targetT ? 1 : -1;
  }
  // The parameter runs at the speed over the straight distance the segment spans, measured from
  // the boundary it entered by to the same point of the neighbouring segment.
  const int neighbour = GetNextSegmentIndex(m_segmentIndex, dir);
  float span =
      (m_path.GetPosition(neighbour, m_lastT) - m_path.GetPosition(m_segmentIndex, m_lastT)).Magnitude();
  // At the ends of the allowed range the neighbour clamps to the current segment and the span is
  // 0, so the segment's own chord is used.
  if (span <= 1e-6f) {
    span = (m_path.GetPosition(m_segmentIndex, 1.0f) - m_path.GetPosition(m_segmentIndex, 0.0f)).Magnitude();
  }
  // Speed 2 over a span of 4 advances t by 0.5 per second. If the chord is 0 too, the rate carries
  // t across the whole segment in one step instead of dividing by zero.
  const float rate = span > 1e-6f ? Speed / span : 1.0f / engine::Mathf::Max(deltaTime, 1e-6f);
  float t = m_t + static_cast<float>(dir) * rate * deltaTime;
  if (m_segmentIndex == m_targetSegmentIndex && (dir > 0 ? t >= m_targetT : t <= m_targetT)) {
    m_t = m_targetT;
    return;
  }
  t = engine::Mathf::Clamp01(t);
  // The end of segment 0 and the start of segment 1 are the same anchor, so switching does not
  // move the point. One update crosses at most one boundary.
  if (t >= 1.0f && dir > 0 && m_segmentIndex < m_targetSegmentIndex) {
    m_segmentIndex += 1;
    m_t = 0.0f;
    m_lastT = 0.0f;
  } else if (t <= 0.0f && dir < 0 && m_segmentIndex > m_targetSegmentIndex) {
    m_segmentIndex -= 1;
    m_t = 1.0f;
    m_lastT = 1.0f;
  } else {
    m_t = t;
  }
}

}  // namespace helperkit
