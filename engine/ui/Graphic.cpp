/*
 * Gives a UI element its drawing colour: its own colour times a tint that can fade. Nothing runs
 * per frame; a fade stores two colours, a start time and a duration, and GetTint works out the
 * value from the clock at each read. Both CrossFade methods go through StartTintFade.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/time/TimeState.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(Graphic) {
  type.Field("m_color", &Graphic::m_color);
  type.Field("m_raycastTarget", &Graphic::m_raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(&GetTransform());
}

double Graphic::TintClock() const {
  const TimeState* time = Time::TryState();
  if (time == nullptr) {
    return 0.0;
  }
  // The clock of the frame, so a fade read twice in one frame gives one colour.
  return m_tintUnscaled ? time->unscaledTime : time->time;
}

Color Graphic::GetTint() const {
  if (m_tintDuration <= 0.0f) {
    return m_tintTo;
  }
  // A fade started at 2.0 with a duration of 0.5 has t = 0.5 at 2.25; past the end t stays 1.
  const float t = static_cast<float>((TintClock() - m_tintStart) / static_cast<double>(m_tintDuration));
  return Color::Lerp(m_tintFrom, m_tintTo, Mathf::Clamp01(t));
}

Color Graphic::GetDrawColor() const {
  return m_color * GetTint();
}

void Graphic::StartTintFade(const Color& target, float duration, bool ignoreTimeScale) {
  if (target == m_tintTo && (duration > 0.0f || m_tintDuration <= 0.0f)) {
    return;  // already there or on the way: a restart would only slow it down
  }
  // GetTint reads the old fade, so it must run before the fields change. m_tintUnscaled must be
  // set before TintClock, which picks its clock by it.
  m_tintFrom = GetTint();
  m_tintTo = target;
  m_tintUnscaled = ignoreTimeScale;
  m_tintDuration = duration > 0.0f && std::isfinite(duration) ? duration : 0.0f;
  m_tintStart = TintClock();
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color to = target;
  if (!useAlpha) {
    to.a = GetTint().a;
  }
  StartTintFade(to, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color to = GetTint();
  to.a = alpha;
  StartTintFade(to, duration, ignoreTimeScale);
}

}  // namespace engine
