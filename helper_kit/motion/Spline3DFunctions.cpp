/*
 * Finds the point of a whole spline nearest to a given point by projecting onto each curve in turn
 * and keeping the best. Squared distances are enough for the comparison and avoid a square root
 * per curve.
 */
#include "helper_kit/motion/Spline3DFunctions.h"

#include "helper_kit/motion/BezierSpline.h"

namespace helperkit {

CurveSample Spline3DFunctions::GetProjectionSample(const BezierSpline& spline, engine::Vector3 pointToProject,
                                                   float& distanceInSpline) {
  const std::vector<BezierCurve>& curves = spline.GetCurves();
  distanceInSpline = 0.0f;
  if (curves.empty()) {
    return spline.GetSampleAtDistance(0.0f);
  }
  CurveSample best = curves.front().GetProjectionSample(pointToProject);
  float bestSqr = (best.location - pointToProject).SqrMagnitude();
  float before = 0.0f;
  float bestBefore = 0.0f;
  for (size_t i = 1; i < curves.size(); ++i) {
    // Runs for every curve, chosen or not, so it stays the distance at which curve i starts. If
    // curve 0 is 3 long and the best sample lies 1.5 into curve 1, the result is 4.5.
    before += curves[i - 1].Length();
    const CurveSample sample = curves[i].GetProjectionSample(pointToProject);
    const float sqr = (sample.location - pointToProject).SqrMagnitude();
    if (sqr < bestSqr) {
      best = sample;
      bestSqr = sqr;
      bestBefore = before;
    }
  }
  distanceInSpline = bestBefore + best.distanceInCurve;
  return best;
}

}  // namespace helperkit
