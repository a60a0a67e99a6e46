#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/UIElement.h"

namespace helperkit {

class StatusBarHeart;
class UISpaceConverter;

/// A managed UI element that floats over a world object and shows a value out of a maximum:
/// either a bar with a trailing damage bar and the number, or a row of hearts that each hold a
/// fixed number of points, with a trailing damage sweep. It follows its target through the
/// UISpaceConverter on its own object; nothing is updated while the target is gone. Values are
/// real numbers; a maximum of 0 or less shows an empty bar and no hearts. All smoothing runs on
/// unscaled time. Main thread only.
class StatusBar : public UIElement {
  PF_COMPONENT(StatusBar, UIElement)

 public:
  /// Points the space converter at `target` (with `offset`, on `canvas`), colours and sizes the
  /// bars, then sets MaxValue (which builds the hearts) and Value.
  void Create(engine::Canvas* canvas, engine::Transform* target, engine::Vector2 offset, engine::Vector2 size,
              engine::Color color, float value, float maxValue);

  float Value() const { return m_value; }
  /// Clamped to [0, MaxValue]; in heart mode a change refills the hearts.
  void SetValue(float value);
  float MaxValue() const { return m_maxValue; }
  /// In heart mode the heart count becomes MaxValue / points per heart, rounded down (none when
  /// the points per heart are 0 or less). A value above the new maximum is brought down to it.
  void SetMaxValue(float maxValue);
  /// Value / MaxValue, 0 for a maximum of 0 or less.
  float FillAmount() const;
  /// The damage bar's fill, or the foreground's without a damage bar.
  float DamageBarFillAmount() const;
  engine::Vector2 OffsetToTarget() const;
  void SetOffsetToTarget(engine::Vector2 offset);
  /// Adds hearts at the end, or destroys them from the end, until there are `numHearts`.
  void UpdateNumHearts(int numHearts);
  /// Heart i covers points i*p to (i+1)*p: full below `value`, empty from it, partly filled across.
  void UpdateHeartsFillRate(float value);
  const std::vector<engine::Ref<StatusBarHeart>>& Hearts() const { return m_hearts; }
  /// How a value is written in bar mode: whole numbers without decimals, others with one.
  static std::string FormatValue(float value);

  // ---- Authored ----
  std::shared_ptr<engine::Template> m_heartPrefab;
  bool m_displayHearts = false;
  int m_numHealthPointsPerHeart = 2;
  /// Rate at which the damage displays catch up, per second.
  float m_damageBarLerpSpeed = 5.0f;
  engine::Ref<engine::Image> m_imageForegroundBar;
  engine::Ref<engine::Image> m_imageBackgroundBar;
  engine::Ref<engine::Image> m_imageDamageBar;
  engine::Ref<engine::Text> m_textValue;
  engine::Ref<engine::RectTransform> m_layoutHearts;

  void Update() override;

 private:
  static void SizeImage(engine::Image* image, engine::Vector2 size);

  engine::Ref<UISpaceConverter> m_spaceConverter;
  float m_value = 0.0f;
  float m_maxValue = 0.0f;
  std::vector<engine::Ref<StatusBarHeart>> m_hearts;
};

}  // namespace helperkit
