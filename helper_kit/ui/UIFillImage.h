#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "helper_kit/Timer.h"

namespace helperkit {

/// A fill bar that glides to a target fill (smoothed on game time) and flashes a colour when the
/// target rises (`m_colorPositive`) or falls (`m_colorNegative`): one half of the flash blends
/// towards the flash colour, the other back to the resting colour, each `m_colorAnimDuration`
/// seconds of unscaled time. Sits on an image with a fill. Main thread only.
class UIFillImage : public engine::Component {
  PF_COMPONENT(UIFillImage, engine::Component)

 public:
  /// The bar (found at creation).
  engine::Image* GetImage() const { return m_image.Get(); }
  /// The fill to glide to, 0 to 1.
  float GetTargetValue() const { return m_targetValue; }
  /// A higher target flashes the positive colour, a lower one the negative colour (each restarts
  /// the flash from the colour shown now); an equal one changes nothing else.
  void SetTargetValue(float value);

  /// Authored: smoothing time of the fill, seconds.
  float m_smoothTime = 0.5f;
  /// Authored: length of each half of a flash, seconds.
  float m_colorAnimDuration = 0.5f;
  /// Authored: flash colour when the target rises.
  engine::Color m_colorPositive = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
  /// Authored: flash colour when the target falls.
  engine::Color m_colorNegative = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> m_image;
  float m_targetValue = 0.0f;
  engine::Color m_targetColor;
  float m_velocity = 0.0f;
  engine::Color m_colorDefault;
  Timer m_colorTimer;
  bool m_backToDefaultColor = false;
  float m_fillAmountDefault = 0.0f;
};

}  // namespace helperkit
