/*
 * Drives an image's fill towards a target value and its colour through a two-part flash.
 * SetTargetValue picks the flash colour and starts the timer; Update moves the fill every frame
 * and the colour only while the timer is enabled. OnEnable puts back the fill and colour captured
 * in Awake.
 */
#include "helper_kit/ui/UIFillImage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIFillImage) {
  type.Field("m_smoothTime", &UIFillImage::m_smoothTime);
  type.Field("m_colorAnimDuration", &UIFillImage::m_colorAnimDuration);
  type.Field("m_colorPositive", &UIFillImage::m_colorPositive);
  type.Field("m_colorNegative", &UIFillImage::m_colorNegative);
}

void UIFillImage::Awake() {
  m_image = GetComponent<engine::Image>();
  engine::Image* image = m_image.Get();
  if (image == nullptr) {
    return;
  }
  // The target begins at 0, so a fill other than 0 starts the colour timer here; OnEnable stops it
  // again.
  SetTargetValue(image->GetFillAmount());
  m_fillAmountDefault = image->GetFillAmount();
  m_targetColor = image->GetColor();
  m_colorDefault = image->GetColor();
}

void UIFillImage::OnEnable() {
  m_colorTimer.Stop();
  m_targetColor = m_colorDefault;
  if (engine::Image* image = m_image.Get()) {
    image->SetColor(m_colorDefault);
    image->SetFillAmount(m_fillAmountDefault);
  }
  // Assigned directly, since SetTargetValue could start a flash.
  m_targetValue = m_fillAmountDefault;
}

void UIFillImage::SetTargetValue(float value) {
  if (value != m_targetValue) {
    // Compared with the old target, not the fill shown: going from 0.5 to 0.8 picks the positive
    // colour even while the bar is still below 0.5.
    m_targetColor = value > m_targetValue ? m_colorPositive : m_colorNegative;
    m_colorTimer.Start(m_colorAnimDuration, false);
    // A change during the way back makes the flash begin again with its first half.
    m_backToDefaultColor = false;
  }
  m_targetValue = value;
}

void UIFillImage::Update() {
  engine::Image* image = m_image.Get();
  if (image == nullptr) {
    return;
  }
  image->SetFillAmount(engine::Mathf::SmoothDamp(image->GetFillAmount(), m_targetValue, m_velocity,
                                                 m_smoothTime, engine::Mathf::Infinity,
                                                 engine::Time::DeltaTime()));
  m_colorTimer.UpdateUnscaled();
  if (m_colorTimer.State() == TimerState::Disabled) {
    return;
  }
  // Re-blended from the colour shown each frame, so a new flash starts wherever the last one was.
  image->SetColor(engine::Color::Lerp(image->GetColor(), m_targetColor, m_colorTimer.Progress()));
  if (!m_colorTimer.Elapsed()) {
    return;
  }
  // The end of the first half starts the timer again towards the resting colour; the end of the
  // second stops it.
  if (!m_backToDefaultColor) {
    m_targetColor = m_colorDefault;
    m_backToDefaultColor = true;
    m_colorTimer.Start(m_colorAnimDuration, false);
  } else {
    m_colorTimer.Stop();
  }
}

}  // namespace helperkit
