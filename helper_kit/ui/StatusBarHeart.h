#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace helperkit {

/// One heart of a status bar in heart mode: a foreground filled by the points it still holds and,
/// under it, a damage image that shows the heart as it was and follows the foreground down (a
/// trailing sweep). Filled images, radial from the top. Main thread only.
class StatusBarHeart : public engine::Component {
  PF_COMPONENT(StatusBarHeart, engine::Component)

 public:
  /// Moves the damage sweep to `value` (a fill, 0 to 1) on its way to `targetValue`; the sweep
  /// ends once it is within 0.01 of the target.
  void SetDamageProgress(float value, float targetValue);
  /// Where the damage sweep is (a fill, 0 to 1).
  float DamageProgress() const { return m_damageProgress; }
  /// Where the running sweep began; 0 while none runs.
  float StartValue() const { return m_startValue; }
  engine::RectTransform* GetRectTransform() const { return m_rectTransform.Get(); }

  // ---- Authored ----
  engine::Ref<engine::Image> m_foregroundImage;
  engine::Ref<engine::Image> m_damageImage;
  engine::Ref<engine::Image> m_backgroundImage;

  void Awake() override;

 private:
  engine::Ref<engine::RectTransform> m_rectTransform;
  float m_damageProgress = 1.0f;
  float m_startValue = 0.0f;
};

}  // namespace helperkit
