#pragma once

#include "engine/math/Vector3.h"
#include "helper_kit/motion/CurveSample.h"

namespace helperkit {

class BezierSpline;

/// Queries over a whole spline.
class Spline3DFunctions {
 public:
  Spline3DFunctions() = delete;

  /// The point of `spline` nearest to `pointToProject` (world): each curve's own nearest sample,
  /// the first curve's kept unless a later curve's is strictly closer. `distanceInSpline` gets
  /// the lengths of the curves before the chosen one plus the sample's distance within it. A
  /// spline without curves gives its object's position at distance 0.
  static CurveSample GetProjectionSample(const BezierSpline& spline, engine::Vector3 pointToProject,
                                         float& distanceInSpline);
};

}  // namespace helperkit
