#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "helper_kit/motion/SplinePath.h"

namespace helperkit {

/// Holds a SplinePath for authoring tools, with how they draw it. Nothing happens at run time.
class SplinePathCreator : public engine::Component {
  PF_COMPONENT(SplinePathCreator, engine::Component)

 public:
  SplinePath path;
  engine::Color anchorCol = engine::Color(1, 0, 0, 1);
  engine::Color controlCol = engine::Color(1, 1, 1, 1);
  engine::Color segmentCol = engine::Color(0, 1, 0, 1);
  engine::Color selectedSegmentCol = engine::Color(1, 0.92f, 0.016f, 1);
  float anchorDiameter = 0.1f;
  float controlDiameter = 0.075f;
  bool displayControlPoints = true;
  float spacing = 0.1f;
  float resolution = 1.0f;

  /// A new one-segment path around the object's (x, y).
  void CreatePath();
};

}  // namespace helperkit
