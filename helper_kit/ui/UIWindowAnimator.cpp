/*
 * Plays authored steps on a window by blending its position, scale and graphic colours. Init
 * captures the original pose and colours once and rewinds playback; PlayAnimation then picks an
 * animation, and Update advances it one step at a time. An animation index of -1 means that
 * nothing is playing, which is also how UIWindow learns that its closing has ended.
 */
#include "helper_kit/ui/UIWindowAnimator.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Mask.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIWindowAnimator) {
  type.Field("m_animationData", &UIWindowAnimator::m_animationData);
  type.Field("m_autoStart", &UIWindowAnimator::m_autoStart);
  type.Field("m_autoStartAnimationIndex", &UIWindowAnimator::m_autoStartAnimationIndex);
  type.Field("m_autoSetGraphics", &UIWindowAnimator::m_autoSetGraphics);
  type.Field("m_graphics", &UIWindowAnimator::m_graphics);
  type.Field("m_colorAlphaOnly", &UIWindowAnimator::m_colorAlphaOnly);
  type.Field("m_updatePosition", &UIWindowAnimator::m_updatePosition);
  type.Field("m_updateScale", &UIWindowAnimator::m_updateScale);
  type.Field("m_finalAction", &UIWindowAnimator::m_finalAction);
}

void UIWindowAnimator::OnEnable() {
  Init();
}

void UIWindowAnimator::OnDisable() {
  m_finalAction = m_initialFinalAction;
}

void UIWindowAnimator::Start() {
  // The first pose is in place before the first frame is drawn.
  Update();
}

void UIWindowAnimator::Init() {
  m_rectTransform = GetComponent<engine::RectTransform>();
  m_stepIndex = 0;
  m_timer = 0.0f;
  m_finalAction = FinalAction::None;
  // Captured on the first run only. Later runs may happen in mid-animation, when the current pose
  // and colours are no longer the authored ones.
  if (!m_initialized) {
    if (engine::RectTransform* rect = m_rectTransform.Get()) {
      m_initialPosition = rect->GetAnchoredPosition();
    }
    m_initialScale = GetTransform().GetLocalScale();
    m_initialFinalAction = m_finalAction;
    m_originalColors.clear();
    if (m_autoSetGraphics) {
      m_graphics.clear();
      std::vector<engine::Graphic*> found;
      GetGameObject().GetComponentsInChildren(found, false);
      for (engine::Graphic* graphic : found) {
        if (IsMaskObject(graphic->GetGameObject())) {
          continue;  // a mask's graphic shapes the clipping, it is not faded
        }
        m_graphics.emplace_back(graphic);
      }
    }
    for (const engine::Ref<engine::Graphic>& graphic : m_graphics) {
      // A missing graphic still adds an entry, because Update pairs colours with graphics by
      // index.
      m_originalColors.push_back(graphic ? graphic->GetColor() : engine::Color::White());
    }
    m_initialized = true;
  }
  // Each playback starts from the captured pose, wherever the previous animation left the window.
  m_currentStartPosition = m_initialPosition;
  m_currentStartScale = m_initialScale;
  m_animationIndex = m_autoStart ? m_autoStartAnimationIndex : -1;
}

void UIWindowAnimator::PlayAnimation(int animationIndex, FinalAction finalAction) {
  Init();
  // Both values are set after Init, which resets them.
  m_finalAction = finalAction;
  m_animationIndex = animationIndex;
}

const UIWindowAnimation* UIWindowAnimator::GetCurrentAnimation() const {
  if (m_animationIndex < 0 || !m_animationData ||
      m_animationIndex >= static_cast<int>(m_animationData->m_animations.size())) {
    return nullptr;
  }
  return &m_animationData->m_animations[static_cast<size_t>(m_animationIndex)];
}

// False for an index outside the data or an animation without steps, so a window waiting on it
// goes straight to its final action.
bool UIWindowAnimator::IsPlayingAnimation() const {
  const UIWindowAnimation* animation = GetCurrentAnimation();
  return animation != nullptr && m_stepIndex < static_cast<int>(animation->m_steps.size());
}

void UIWindowAnimator::SetInitialPosition(engine::Vector3 screenPosition) {
  const engine::Vector2 position(screenPosition.x, screenPosition.y);
  if (engine::RectTransform* rect =
          m_rectTransform.Get() ? m_rectTransform.Get() : GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(position);
  }
  // Stored as well as applied, since Init restarts from this value and step end positions are
  // measured from it.
  m_initialPosition = position;
}

void UIWindowAnimator::Update() {
  const UIWindowAnimation* animation = GetCurrentAnimation();
  if (animation == nullptr || m_stepIndex >= static_cast<int>(animation->m_steps.size())) {
    return;
  }
  // Window animations run at real speed while the game is paused or slowed.
  m_timer += engine::Time::UnscaledDeltaTime();
  const UIWindowAnimationStep& step = animation->m_steps[static_cast<size_t>(m_stepIndex)];
  // A step without a positive duration completes in one update. Otherwise 0.25 s into a 0.5 s step
  // gives t = 0.5.
  const float t = step.duration > 0.0f ? std::clamp(m_timer / step.duration, 0.0f, 1.0f) : 1.0f;
  // Offsets count from the initial position, not from the previous step: ending one step at (0,
  // -200) and the next at (0, 0) brings the window back to where it began.
  const engine::Vector2 endPosition = m_initialPosition + step.endPosition;
  const engine::Vector3 endScale(step.endScale.x, step.endScale.y, 0.0f);
  engine::RectTransform* rect = m_rectTransform.Get();
  if (m_updatePosition && rect != nullptr) {
    rect->SetAnchoredPosition(m_currentStartPosition + (endPosition - m_currentStartPosition) * t);
  }
  if (m_updateScale) {
    GetTransform().SetLocalScale(m_currentStartScale + (endScale - m_currentStartScale) * t);
  }
  const engine::Color tint = step.colorGradient.Evaluate(t);
  for (size_t i = 0; i < m_graphics.size() && i < m_originalColors.size(); ++i) {
    engine::Graphic* graphic = m_graphics[i].Get();
    if (graphic == nullptr) {
      continue;
    }
    const engine::Color original = m_originalColors[i];
    if (m_colorAlphaOnly) {
      engine::Color current = graphic->GetColor();
      // The tint scales the original alpha, not the current one, so it doesn't compound over
      // frames: 0.5 on an original 0.8 gives 0.4. Red, green and blue keep what other code has
      // set.
      current.a = tint.a * original.a;
      graphic->SetColor(current);
    } else {
      graphic->SetColor(
          engine::Color(original.r * tint.r, original.g * tint.g, original.b * tint.b, original.a * tint.a));
    }
  }
  // The exact comparison works because the clamp returns exactly 1 once the timer reaches the
  // duration.
  if (t != 1.0f) {
    return;
  }
  m_timer = 0.0f;  // the overshoot is dropped
  // The next step blends from this step's exact end pose, even when position or scale updates are
  // switched off.
  m_currentStartPosition = endPosition;
  m_currentStartScale = endScale;
  m_stepIndex += 1;
  if (m_stepIndex >= static_cast<int>(animation->m_steps.size())) {
    // Cleared before the final action, because the Loop case calls Init, which sets the index
    // itself.
    m_animationIndex = -1;
    ApplyFinalAction();
  }
}

bool UIWindowAnimator::IsMaskObject(const engine::GameObject& object) {
  return object.GetComponent<engine::Mask>() != nullptr;
}

void UIWindowAnimator::ApplyFinalAction() {
  switch (m_finalAction) {
    case FinalAction::DisableSelf:
      GetGameObject().SetActive(false);
      break;
    case FinalAction::DestroySelf:
      engine::Destroy(&GetGameObject());
      break;
    case FinalAction::Loop:
      Init();
      break;
    case FinalAction::None:
      break;
  }
}

}  // namespace helperkit
