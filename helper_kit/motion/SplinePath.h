#pragma once

#include <array>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/math/Vector2.h"

namespace helperkit {

/// An editable path in the plane: cubic Bézier segments that share their end anchors. The point
/// list runs anchor, control, control, anchor, ...: anchors sit at indices divisible by 3, and
/// segment i is points 3i to 3i + 3 (the last wrapping to point 0 when the path is closed). With
/// automatic control points every control point is placed from its anchor's neighbours and
/// cannot be moved by hand. Authoring tools edit it; the running game only reads it. A plain
/// value; not thread-safe.
class SplinePath {
  PF_RECORD(SplinePath)

 public:
  /// The points, as above.
  std::vector<engine::Vector2> points;
  bool isClosed = false;
  bool autoSetControlPoints = false;

  SplinePath() = default;
  /// One segment around `centre`: (-1, 0), (-0.5, 0.5), (0.5, -0.5), (1, 0) from it.
  explicit SplinePath(engine::Vector2 centre);

  engine::Vector2 operator[](int i) const { return points[static_cast<size_t>(i)]; }
  int NumPoints() const { return static_cast<int>(points.size()); }
  int NumSegments() const { return NumPoints() / 3; }
  /// `i` wrapped into the point list.
  int LoopIndex(int i) const;
  /// Points 3i, 3i + 1, 3i + 2 and 3i + 3 (wrapped).
  std::array<engine::Vector2, 4> GetPointsInSegment(int i) const;
  /// The segment's curve at `t`, clamped to [0, 1].
  engine::Vector2 GetPosition(int segmentIndex, float t) const;

  /// Appends a segment ending at `anchorPos`.
  void AddSegment(engine::Vector2 anchorPos);
  /// Splits segment `segmentIndex` with a new anchor at `anchorPos`.
  void SplitSegment(engine::Vector2 anchorPos, int segmentIndex);
  /// Removes the anchor at `anchorIndex` with its control points, while more than two segments
  /// remain (more than one on an open path).
  void DeleteSegment(int anchorIndex);
  /// Moves point `i`; see the class comment for what follows it.
  void MovePoint(int i, engine::Vector2 pos);

  bool IsClosed() const { return isClosed; }
  /// Closing adds the closing segment's two control points; opening removes them.
  void SetIsClosed(bool closed);
  bool AutoSetControlPoints() const { return autoSetControlPoints; }
  /// Switching it on places every control point at once.
  void SetAutoSetControlPoints(bool automatic);

  /// Points along the whole path `spacing` apart (straight-line distance), starting at point 0;
  /// `resolution` sets how finely each segment is walked.
  std::vector<engine::Vector2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1.0f) const;

 private:
  void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
  void AutoSetAllControlPoints();
  void AutoSetAnchorControlPoints(int anchorIndex);
  void AutoSetStartAndEndControls();
  bool Exists(int i) const { return (i >= 0 && i < NumPoints()) || isClosed; }
};

}  // namespace helperkit
