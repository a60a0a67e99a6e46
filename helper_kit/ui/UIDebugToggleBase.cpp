#include "helper_kit/ui/UIDebugToggleBase.h"

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIDebugToggleBase) {
  type.Field("m_numClicks", &UIDebugToggleBase::m_numClicks);
  type.Field("m_maxTimeBetweenClicks", &UIDebugToggleBase::m_maxTimeBetweenClicks);
}

void UIDebugToggleBase::Awake() {
  m_button = GetGameObject().GetComponent<engine::Button>();
  if (engine::Button* button = m_button.Get()) {
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
  ResetLogoClicks();
}

void UIDebugToggleBase::Start() {
  m_objToEnable = FindObjToEnable();
}

void UIDebugToggleBase::OnClicked() {
  const float now = engine::Time::RealtimeSinceStartup();
  if (m_timeLastClick > 0.0f && now - m_timeLastClick > m_maxTimeBetweenClicks) {
    // Too late: the count starts again with the next tap, not with this one.
    ResetLogoClicks();
    return;
  }
  ++m_countClicks;
  // A tap at real time 0 would read as "no tap yet"; the smallest positive time stands for it.
  m_timeLastClick = now > 0.0f ? now : 1e-6f;
  if (m_countClicks >= m_numClicks) {
    SetObjEnabled(!IsObjEnabled());
    ResetLogoClicks();
  }
}

void UIDebugToggleBase::ResetLogoClicks() {
  m_countClicks = 0;
  m_timeLastClick = 0.0f;
}

void UIDebugToggleBase::SetObjEnabled(bool on) {
  if (engine::GameObject* object = m_objToEnable.Get()) {
    object->SetActive(on);
  }
}

bool UIDebugToggleBase::IsObjEnabled() const {
  const engine::GameObject* object = m_objToEnable.Get();
  return object != nullptr && object->IsActiveSelf();
}

}  // namespace helperkit
