/*
 * Scales a grid's cells and spacing once, at start, by a factor interpolated from the screen's
 * aspect ratio. Start collects the reference ratio and the grid's authored sizes, then UpdateScale
 * asks ScaleFor for the factor and applies it.
 */
#include "game/ui/ScaleGridToAspectRatio.h"

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"

namespace game {

PF_DEFINE_COMPONENT(ScaleGridToAspectRatio) {
  type.Field("m_narrowestAspectRatio", &ScaleGridToAspectRatio::m_narrowestAspectRatio);
  type.Field("m_widthPercentageAtNarrowestAspectRatio",
             &ScaleGridToAspectRatio::m_widthPercentageAtNarrowestAspectRatio);
  type.Field("m_scaleForTablet", &ScaleGridToAspectRatio::m_scaleForTablet);
}

float ScaleGridToAspectRatio::map(float value, float leftMin, float leftMax, float rightMin, float rightMax) {
  const float span = leftMax - leftMin;
  // Equal ends map every value to the start of the right range instead of dividing by zero.
  return span == 0.0f ? rightMin : (value - leftMin) * (rightMax - rightMin) / span + rightMin;
}

float ScaleGridToAspectRatio::ScaleFor(float ratio, float defaultRatio) const {
  // The height test also protects the division below.
  if (!(ratio <= 0.7f || m_scaleForTablet) || m_narrowestAspectRatio.y <= 0.0f) {
    return 1.0f;
  }
  const float narrowest = m_narrowestAspectRatio.x / m_narrowestAspectRatio.y;
  // With a reference of 0.5625, a narrowest ratio of 9:21 (about 0.429) and a fraction of 0.8, a
  // ratio of 0.5 gives about 0.907. The result is not clamped: ratios outside the two ends
  // continue the same line.
  return map(ratio, defaultRatio, narrowest, 1.0f, m_widthPercentageAtNarrowestAspectRatio);
}

void ScaleGridToAspectRatio::Start() {
  m_canvasScaler = GetComponentInParent<engine::CanvasScaler>();
  m_grid = GetComponent<engine::GridLayoutGroup>();
  if (const engine::CanvasScaler* scaler = m_canvasScaler.Get()) {
    const engine::Vector2 reference = scaler->GetReferenceResolution();
    // Without a scaler or a positive reference height, the ratio stays at its initial 0.5625.
    if (reference.y > 0.0f) {
      m_defaultRatio = reference.x / reference.y;
    }
  }
  if (const engine::GridLayoutGroup* grid = m_grid.Get()) {
    // UpdateScale multiplies these stored sizes, not the grid's current ones, so repeated calls
    // would not compound the scale.
    m_defaultCellSize = grid->GetCellSize();
    m_defaultSpacing = grid->GetSpacing();
  }
  UpdateScale();
}

void ScaleGridToAspectRatio::UpdateScale() {
  engine::GridLayoutGroup* grid = m_grid.Get();
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  if (grid == nullptr || height <= 0) {
    return;
  }
  const float scale = ScaleFor(static_cast<float>(width) / static_cast<float>(height), m_defaultRatio);
  grid->SetCellSize(m_defaultCellSize * scale);
  grid->SetSpacing(m_defaultSpacing * scale);
}

}  // namespace game
