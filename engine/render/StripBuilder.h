#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"

namespace engine {

/// Builds camera-facing ribbons and quads for lines, trails and particles.
class StripBuilder {
 public:
  StripBuilder() = delete;

  /// A ribbon through `points` (world space), `widths[i]` metres wide and coloured `colors[i]` at
  /// point i, turned to face `cameraPosition`. Fewer than two points draw nothing.
  static void Ribbon(DynamicBatch& batch, const std::vector<Vector3>& points,
                     const std::vector<float>& widths, const std::vector<Color>& colors,
                     const Vector3& cameraPosition);
  /// A square of side `size` centred on `center`, facing the camera (its right and up axes).
  static void Billboard(DynamicBatch& batch, const Vector3& center, float size, const Color& color,
                        const Vector3& cameraRight, const Vector3& cameraUp);
};

}  // namespace engine
