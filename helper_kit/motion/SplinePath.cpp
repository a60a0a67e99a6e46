/*
 * Edits and samples a chain of cubic curves stored as one flat point list. The editing methods
 * keep the anchor, control, control order by inserting and erasing points in groups of three, or
 * two when the path is closed or opened. When control points are automatic, adding, splitting,
 * moving an anchor and closing or opening end in the AutoSet helpers, which derive the controls
 * from neighbouring anchors. Reading goes through GetPointsInSegment, which supplies the four
 * points that are evaluated.
 */
#include "helper_kit/motion/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "helper_kit/motion/Bezier.h"

namespace helperkit {

using engine::Vector2;

PF_DEFINE_RECORD(SplinePath) {
  type.Field("points", &SplinePath::points);
  type.Field("isClosed", &SplinePath::isClosed);
  type.Field("autoSetControlPoints", &SplinePath::autoSetControlPoints);
}

SplinePath::SplinePath(Vector2 centre)
    : points{centre + Vector2(-1.0f, 0.0f), centre + Vector2(-0.5f, 0.5f), centre + Vector2(0.5f, -0.5f),
             centre + Vector2(1.0f, 0.0f)} {}

int SplinePath::LoopIndex(int i) const {
  const int n = NumPoints();
  // The inner remainder can be negative, so n is added and the remainder taken again. With n = 6,
  // index -1 gives 5 and index 6 gives 0.
  return n == 0 ? 0 : ((i + n) % n + n) % n;
}

std::array<Vector2, 4> SplinePath::GetPointsInSegment(int i) const {
  // Only the fourth point can run past the list: on a closed path of 6 points, segment 1 is points
  // 3, 4, 5 and 0.
  return {(*this)[3 * i], (*this)[3 * i + 1], (*this)[3 * i + 2], (*this)[LoopIndex(3 * i + 3)]};
}

Vector2 SplinePath::GetPosition(int segmentIndex, float t) const {
  const std::array<Vector2, 4> p = GetPointsInSegment(segmentIndex);
  return Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], engine::Mathf::Clamp01(t));
}

void SplinePath::AddSegment(Vector2 anchorPos) {
  const Vector2 last = points[points.size() - 1];
  // Mirroring the last control through the last anchor continues the curve without a kink: anchor
  // (1, 0) with control (0.5, -0.5) gives (1.5, 0.5). At least two points must already exist.
  const Vector2 reflected = last * 2.0f - points[points.size() - 2];
  points.push_back(reflected);
  points.push_back((reflected + anchorPos) * 0.5f);
  points.push_back(anchorPos);
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(NumPoints() - 1);
  }
}

void SplinePath::SplitSegment(Vector2 anchorPos, int segmentIndex) {
  // The insertion falls between the segment's two controls, so each stays with its old anchor. For
  // segment 0 the new points take indices 2, 3 and 4, with the anchor at 3; the two placeholders
  // around it are then overwritten in either mode.
  const auto at = points.begin() + (segmentIndex * 3 + 2);
  points.insert(at, {Vector2(), anchorPos, Vector2()});
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(segmentIndex * 3 + 3);
  } else {
    AutoSetAnchorControlPoints(segmentIndex * 3 + 3);
  }
}

void SplinePath::DeleteSegment(int anchorIndex) {
  if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1)) || anchorIndex % 3 != 0 || anchorIndex < 0 ||
      anchorIndex >= NumPoints()) {
    return;
  }
  if (anchorIndex == 0) {
    if (isClosed) {
      // The last point is the control leading into anchor 0. Old anchor 3 is about to become
      // anchor 0, so its incoming control, point 2, must be saved there before the first three
      // points go.
      points[points.size() - 1] = points[2];
    }
    points.erase(points.begin(), points.begin() + 3);
  } else if (anchorIndex == NumPoints() - 1 && !isClosed) {
    // The end anchor of an open path has no control after it, so the last segment's two controls
    // go with it. The general case below removes the anchor and the control on each side.
    points.erase(points.begin() + (anchorIndex - 2), points.begin() + (anchorIndex + 1));
  } else {
    points.erase(points.begin() + (anchorIndex - 1), points.begin() + (anchorIndex + 2));
  }
}

void SplinePath::MovePoint(int i, Vector2 pos) {
  if (i < 0 || i >= NumPoints()) {
    return;
  }
  const Vector2 deltaMove = pos - points[static_cast<size_t>(i)];
  const bool anchor = i % 3 == 0;
  if (!anchor && autoSetControlPoints) {
    return;
  }
  points[static_cast<size_t>(i)] = pos;
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(i);
    return;
  }
  // Both neighbouring controls shift by the same amount as the anchor, which keeps the tangent and
  // handle lengths there unchanged.
  if (anchor) {
    if (Exists(i + 1)) {
      points[static_cast<size_t>(LoopIndex(i + 1))] += deltaMove;
    }
    if (Exists(i - 1)) {
      points[static_cast<size_t>(LoopIndex(i - 1))] += deltaMove;
    }
    return;
  }
  // A control point turns its partner on the far side of the same anchor to stay in line.
  const bool nextIsAnchor = (i + 1) % 3 == 0;
  // Control 2 leads into anchor 3 and is paired with 4; control 1 leaves anchor 0 and is paired
  // with -1, which exists only on a closed path and wraps to the last point. The partner keeps its
  // own distance from the anchor.
  const int partner = nextIsAnchor ? i + 2 : i - 2;
  const int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
  if (Exists(partner)) {
    const Vector2 anchorPos = points[static_cast<size_t>(LoopIndex(anchorIndex))];
    Vector2& other = points[static_cast<size_t>(LoopIndex(partner))];
    const float distance = (anchorPos - other).Magnitude();
    const Vector2 direction = (anchorPos - pos).Normalized();
    other = anchorPos + direction * distance;
  }
}

void SplinePath::SetIsClosed(bool closed) {
  if (isClosed == closed) {
    return;
  }
  isClosed = closed;
  if (isClosed) {
    const Vector2 last = points[points.size() - 1];
    // The two new controls mirror the existing ones at the last and first anchors, so the closing
    // segment joins smoothly at both. Four points become six, and one segment becomes two.
    points.push_back(last * 2.0f - points[points.size() - 2]);
    points.push_back(points[0] * 2.0f - points[1]);
    if (autoSetControlPoints) {
      AutoSetAnchorControlPoints(0);
      // The two appended controls put the former last anchor at NumPoints() - 3.
      AutoSetAnchorControlPoints(NumPoints() - 3);
    }
  } else {
    points.resize(points.size() - 2);
    if (autoSetControlPoints) {
      AutoSetStartAndEndControls();
    }
  }
}

void SplinePath::SetAutoSetControlPoints(bool automatic) {
  if (autoSetControlPoints == automatic) {
    return;
  }
  autoSetControlPoints = automatic;
  if (automatic) {
    AutoSetAllControlPoints();
  }
}

void SplinePath::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
  // An anchor's controls depend on the anchors on both sides, so a change reaches one anchor each
  // way. The index must be that of an anchor. The end controls come last because they are computed
  // from the controls set here.
  for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex + 3; i += 3) {
    if (Exists(i)) {
      AutoSetAnchorControlPoints(LoopIndex(i));
    }
  }
  AutoSetStartAndEndControls();
}

void SplinePath::AutoSetAllControlPoints() {
  for (int i = 0; i < NumPoints(); i += 3) {
    AutoSetAnchorControlPoints(i);
  }
  AutoSetStartAndEndControls();
}

void SplinePath::AutoSetAnchorControlPoints(int anchorIndex) {
  const Vector2 anchorPos = points[static_cast<size_t>(anchorIndex)];
  Vector2 direction;
  float distances[2] = {0.0f, 0.0f};
  if (anchorIndex - 3 >= 0 || isClosed) {
    const Vector2 offset = points[static_cast<size_t>(LoopIndex(anchorIndex - 3))] - anchorPos;
    direction += offset.Normalized();
    distances[0] = offset.Magnitude();
  }
  if (anchorIndex + 3 < NumPoints() || isClosed) {
    const Vector2 offset = points[static_cast<size_t>(LoopIndex(anchorIndex + 3))] - anchorPos;
    direction -= offset.Normalized();
    distances[1] = -offset.Magnitude();
  }
  // The direction points from the next anchor's side towards the previous one, and the second
  // distance is negative so that its control lands on the opposite side. For an anchor at (0, 0)
  // with neighbours (-2, 0) and (4, 0), the controls become (-1, 0) and (2, 0), each half its
  // neighbour's distance away.
  direction = direction.Normalized();
  for (int side = 0; side < 2; ++side) {
    const int control = anchorIndex + side * 2 - 1;
    if (Exists(control)) {
      points[static_cast<size_t>(LoopIndex(control))] = anchorPos + direction * distances[side] * 0.5f;
    }
  }
}

void SplinePath::AutoSetStartAndEndControls() {
  if (isClosed || NumPoints() < 4) {
    return;
  }
  const size_t n = points.size();
  // Each end control goes midway between its anchor and the segment's other control. On a
  // four-point path the second assignment reads the point 1 just written, so the order affects the
  // result.
  points[1] = (points[0] + points[2]) * 0.5f;
  points[n - 2] = (points[n - 1] + points[n - 3]) * 0.5f;
}

std::vector<Vector2> SplinePath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
  std::vector<Vector2> evenly;
  if (points.empty()) {
    return evenly;
  }
  evenly.push_back(points[0]);
  if (spacing <= 0.0f || resolution <= 0.0f) {
    return evenly;  // no spacing would emit points for ever
  }
  Vector2 previous = points[0];
  // The distance since the last emitted point carries over from one segment to the next, so
  // spacing does not restart at anchors. A remainder shorter than the spacing at the end emits no
  // point.
  float sinceLast = 0.0f;
  for (int segment = 0; segment < NumSegments(); ++segment) {
    const std::array<Vector2, 4> p = GetPointsInSegment(segment);
    const float controlNet =
        (p[0] - p[1]).Magnitude() + (p[1] - p[2]).Magnitude() + (p[2] - p[3]).Magnitude();
    // The chord plus half the control polygon serves as a rough length: chord 3 and polygon 4 give
    // 5, so 50 steps at resolution 1. The minimum of one step keeps the division for t valid.
    const float estimated = (p[0] - p[3]).Magnitude() + controlNet / 2.0f;
    const int divisions = std::max(1, static_cast<int>(std::ceil(estimated * resolution * 10.0f)));
    for (int step = 1; step <= divisions; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(divisions);
      const Vector2 onCurve = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
      sinceLast += (previous - onCurve).Magnitude();
      // One sample may pass several spacings. With spacing 1 and 2.5 accumulated, points are
      // placed 1.5 and 0.5 back from the sample, and 0.5 is carried on.
      while (sinceLast >= spacing) {
        const float overshoot = sinceLast - spacing;
        const Vector2 point = onCurve + (previous - onCurve).Normalized() * overshoot;
        evenly.push_back(point);
        sinceLast = overshoot;
        previous = point;
      }
      previous = onCurve;
    }
  }
  return evenly;
}

}  // namespace helperkit
