/*
 * Registers the fields of a component that holds a path and its drawing settings, and builds a
 * fresh path at the object's place.
 */
#include "helper_kit/motion/SplinePathCreator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SplinePathCreator) {
  type.Field("path", &SplinePathCreator::path);
  type.Field("anchorCol", &SplinePathCreator::anchorCol);
  type.Field("controlCol", &SplinePathCreator::controlCol);
  type.Field("segmentCol", &SplinePathCreator::segmentCol);
  type.Field("selectedSegmentCol", &SplinePathCreator::selectedSegmentCol);
  type.Field("anchorDiameter", &SplinePathCreator::anchorDiameter);
  type.Field("controlDiameter", &SplinePathCreator::controlDiameter);
  type.Field("displayControlPoints", &SplinePathCreator::displayControlPoints);
  type.Field("spacing", &SplinePathCreator::spacing);
  type.Field("resolution", &SplinePathCreator::resolution);
}

void SplinePathCreator::CreatePath() {
  const engine::Vector3 p = GetTransform().GetPosition();
  // The z coordinate is dropped. The whole path is replaced, so earlier edits are lost and the
  // closed and automatic flags return to false. An object at (5, 2) gets end anchors (4, 2) and
  // (6, 2).
  path = SplinePath(engine::Vector2(p.x, p.y));
}

}  // namespace helperkit
