#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/motion/BezierCurve.h"
#include "helper_kit/motion/CurveSample.h"

namespace helperkit {

/// A path through the world made of cubic Bézier curves, one between each pair of neighbouring
/// nodes (and from the last back to the first when it loops). Nodes are authored in the object's
/// local space; the curves are built in world space, so lengths and samples are in metres as the
/// world sees them, and they are built again when the object moves. With `m_smooth` each node's
/// control points lie along the line from its previous to its next node (a third of the way to
/// each neighbour's projection), so the path passes through every node without a corner;
/// without it every curve is the straight line between its nodes. Movers below the object
/// (Spline3DMovement) follow it. Main thread only.
class BezierSpline : public engine::Component {
  PF_COMPONENT(BezierSpline, engine::Component)

 public:
  /// The nodes, in the object's local space, in order of travel.
  std::vector<engine::Vector3> m_nodes;
  /// Round corners (true) or straight pieces.
  bool m_smooth = true;
  /// Joins the last node back to the first.
  bool m_loop = false;

  /// The curves in order, in world space (built on first use and after a move).
  const std::vector<BezierCurve>& GetCurves() const;
  /// Total length in metres; 0 with fewer than two nodes.
  float Length() const;
  /// The world sample at `distance` metres from the start, clamped to the spline; a spline
  /// without curves gives its object's position.
  CurveSample GetSampleAtDistance(float distance) const;
  /// Builds the curves again now (after changing the nodes in code).
  void Rebuild();

 private:
  void BuildIfStale() const;

  mutable std::vector<BezierCurve> m_curves;
  mutable float m_length = 0.0f;
  mutable uint32_t m_builtStamp = 0;
  mutable size_t m_builtNodes = 0;
};

}  // namespace helperkit
