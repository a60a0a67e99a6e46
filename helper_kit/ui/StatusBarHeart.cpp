#include "helper_kit/ui/StatusBarHeart.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

PF_DEFINE_COMPONENT(StatusBarHeart) {
  type.Field("m_foregroundImage", &StatusBarHeart::m_foregroundImage);
  type.Field("m_damageImage", &StatusBarHeart::m_damageImage);
  type.Field("m_backgroundImage", &StatusBarHeart::m_backgroundImage);
}

void StatusBarHeart::Awake() {
  m_rectTransform = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
}

void StatusBarHeart::SetDamageProgress(float value, float targetValue) {
  if (m_startValue == 0.0f) {
    m_startValue = value;
  }
  m_damageProgress = value;
  if (engine::Image* damage = m_damageImage.Get()) {
    // Under the foreground the damage image shows what the heart held: only the part between the
    // new fill and the old one is seen, and it shrinks as the sweep catches up.
    damage->SetFillAmount(value);
  }
  if (std::fabs(targetValue - value) < 0.01f) {
    m_startValue = 0.0f;
  }
}

}  // namespace helperkit
