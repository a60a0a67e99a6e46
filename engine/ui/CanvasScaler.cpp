/*
 * Works out how many screen pixels one canvas unit covers, from a fixed factor, the screen size or
 * the DPI. It stores nothing, so the caller applies the result and asks again when the screen
 * changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

PF_DEFINE_COMPONENT(CanvasScaler) {
  type.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode);
  type.Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
  type.Field("m_referenceResolution", &CanvasScaler::m_referenceResolution);
  type.Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
  type.Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
  type.Field("m_physicalDpi", &CanvasScaler::m_physicalDpi);
}

float CanvasScaler::ScaleForScreen(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                                   float matchWidthOrHeight) {
  const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f;
  const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f;
  // A screen side counts as at least one pixel, which keeps both ratios above zero and their
  // logarithms finite.
  const float ratioW = std::max(1.0f, screenSize.x) / refW;
  const float ratioH = std::max(1.0f, screenSize.y) / refH;
  switch (mode) {
    case ScreenMatchMode::Expand:
      return std::min(ratioW, ratioH);
    case ScreenMatchMode::Shrink:
      return std::max(ratioW, ratioH);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float match = Mathf::Clamp01(matchWidthOrHeight);
      const float logW = std::log2(ratioW);
      const float logH = std::log2(ratioH);
      // Blending logarithms makes doubling and halving cancel out. A 1600 by 600 screen against
      // 800 by 600 has ratios 2 and 1; a match of 0.5 gives 2^0.5, about 1.41.
      return std::exp2(logW + (logH - logW) * match);
    }
  }
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float dpi) const {
  switch (m_uiScaleMode) {
    case ScaleMode::ScaleWithScreenSize:
      return ScaleForScreen(screenSize, m_referenceResolution, m_screenMatchMode, m_matchWidthOrHeight);
    case ScaleMode::ConstantPhysicalSize:
      // A 192 DPI screen against a physical DPI of 96 gives 2; an unusable DPI on either side
      // gives 1.
      return m_physicalDpi > 0.0f && dpi > 0.0f ? dpi / m_physicalDpi : 1.0f;
    case ScaleMode::ConstantPixelSize:
    default:
      return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
  }
}

}  // namespace engine
