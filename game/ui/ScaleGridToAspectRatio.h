#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasScaler;
class GridLayoutGroup;
}  // namespace engine

namespace game {

/// Shrinks a UI grid on screens narrower than the canvas's reference, so a row of tiles still
/// fits on a tall phone. At start, on a screen of aspect r = width / height of at most 0.7 (or
/// any screen with `m_scaleForTablet`), the grid's cell size and spacing are multiplied by
/// `map(r, reference ratio, narrowest ratio, 1, m_widthPercentageAtNarrowestAspectRatio)`, so at
/// the reference ratio they stay and at `m_narrowestAspectRatio` they are that fraction. The
/// reference ratio is the canvas scaler's (found above the grid) reference width over height.
/// Main thread only.
class ScaleGridToAspectRatio : public engine::Component {
  PF_COMPONENT(ScaleGridToAspectRatio, engine::Component)

 public:
  /// Width : height of the narrowest screen planned for.
  engine::Vector2 m_narrowestAspectRatio = engine::Vector2(9.0f, 21.0f);
  /// Scale of the grid at the narrowest ratio.
  float m_widthPercentageAtNarrowestAspectRatio = 1.0f;
  bool m_scaleForTablet = false;

  /// (value - leftMin) x (rightMax - rightMin) / (leftMax - leftMin) + rightMin.
  static float map(float value, float leftMin, float leftMax, float rightMin, float rightMax);
  /// The grid's scale on a screen of aspect `ratio`, against a reference of `defaultRatio`.
  float ScaleFor(float ratio, float defaultRatio) const;

  void Start() override;

 private:
  void UpdateScale();

  engine::Ref<engine::CanvasScaler> m_canvasScaler;
  engine::Ref<engine::GridLayoutGroup> m_grid;
  float m_defaultRatio = 0.5625f;
  engine::Vector2 m_defaultCellSize;
  engine::Vector2 m_defaultSpacing;
};

}  // namespace game
