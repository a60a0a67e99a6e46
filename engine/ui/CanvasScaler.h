#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

/// How a CanvasScaler picks the scale factor.
enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
PF_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)

/// How ScaleWithScreenSize weighs width against height.
enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
PF_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

/// Sets its canvas's scale factor from the screen: a fixed factor, or the screen compared with a
/// reference resolution, or a physical size by the screen's DPI. The canvas asks it each layout.
class CanvasScaler : public Component {
  PF_COMPONENT(CanvasScaler, Component)

 public:
  /// The factor for a screen of `screenSize` pixels at `dpi` dots per inch.
  float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
  /// ScaleWithScreenSize with MatchWidthOrHeight: 2^lerp(log2(w / refW), log2(h / refH), match);
  /// Expand takes the smaller ratio, Shrink the larger. A zero reference side counts as 1.
  static float ScaleForScreen(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                              float matchWidthOrHeight);

  ScaleMode GetUiScaleMode() const { return m_uiScaleMode; }
  void SetUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
  Vector2 GetReferenceResolution() const { return m_referenceResolution; }
  void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
  float GetMatchWidthOrHeight() const { return m_matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
  void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
  void SetScaleFactor(float factor) { m_scaleFactor = factor; }

 private:
  ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
  float m_scaleFactor = 1.0f;
  Vector2 m_referenceResolution = Vector2(800.0f, 600.0f);
  ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float m_matchWidthOrHeight = 0.0f;
  float m_physicalDpi = 96.0f;
};

}  // namespace engine
