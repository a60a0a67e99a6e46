#include "helper_kit/UINumberTextAnimator.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/text/NumberFormat.h"

namespace helperkit {

namespace {
// The longest step one frame may advance the animation, so a long frame does not make the
// number jump.
constexpr float kNumberAnimatorMaxFrameStep = 0.01666666f;
}  // namespace

UINumberTextAnimator::UINumberTextAnimator(double initialValue, bool isInteger, float duration,
                                           float epsilon) {
  Reset(initialValue, isInteger, duration, epsilon);
}

void UINumberTextAnimator::Reset(double initialValue, bool isInteger, float duration, float epsilon) {
  m_timer.Start(0.0f, false);
  m_targetValue = initialValue;
  m_currentValue = initialValue;
  m_startValue = initialValue;
  m_isInteger = isInteger;
  m_duration = duration;
  m_epsilon = epsilon;
}

void UINumberTextAnimator::SetTargetValue(double value) {
  if (std::fabs(value - m_targetValue) < static_cast<double>(engine::Mathf::Epsilon)) {
    return;
  }
  m_targetValue = value;
  m_startValue = m_currentValue;
  m_timer.Start(m_duration, false);
}

bool UINumberTextAnimator::IsDone() const {
  return std::fabs(m_currentValue - m_targetValue) < static_cast<double>(m_epsilon);
}

void UINumberTextAnimator::Update() {
  m_timer.UpdateUnscaledClamped(kNumberAnimatorMaxFrameStep);
  const double p = m_timer.Progress();
  m_currentValue = p * m_targetValue + (1.0 - p) * m_startValue;
  if (IsDone()) {
    m_currentValue = m_targetValue;
    m_startValue = m_targetValue;
  }
  if (m_isInteger) {
    // The default floating-point rounding mode sends halves to the even neighbour.
    m_currentValue = std::nearbyint(m_currentValue);
  }
  m_text = engine::NumberFormat::FormatG(m_currentValue);
}

}  // namespace helperkit
