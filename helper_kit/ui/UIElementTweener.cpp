/*
 * Builds a tween sequence from the authored steps and replays it from the pose captured in Awake.
 * Awake builds the first sequence paused; PlayAnimation restarts it while it still exists and
 * builds a new one after it has died. OnDestroy kills what is left.
 */
#include "helper_kit/ui/UIElementTweener.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIElementTweener) {
  type.Field("m_autoPlay", &UIElementTweener::m_autoPlay);
  type.Field("m_resetPosition", &UIElementTweener::m_resetPosition);
  type.Field("m_animationSpeed", &UIElementTweener::m_animationSpeed);
  type.Field("m_steps", &UIElementTweener::m_steps);
}

void UIElementTweener::Awake() {
  m_transform = GetComponent<engine::RectTransform>();
  engine::Graphic* graphic = GetComponent<engine::Image>();
  m_graphic = graphic != nullptr ? graphic : GetComponent<engine::Text>();
  // The start pose has to be captured before any tween moves or scales the element, as ResetPose
  // returns to it on each play.
  m_startPos = GetTransform().GetPosition();
  m_startScale = GetTransform().GetLocalScale();
  BuildSequence();
}

void UIElementTweener::BuildSequence() {
  m_sequence = engine::Sequence::Create();
  // A speed of 0 counts as 1, which keeps the division below defined. At speed 2 a step of 0.5 s
  // lasts 0.25 s.
  const float speed = m_animationSpeed != 0.0f ? m_animationSpeed : 1.0f;
  for (const UITweenStep& step : m_steps) {
    const float d = step.duration / speed;
    switch (step.type) {
      case UITweenStepType::Delay:
        if (d > 0.0f) {
          m_sequence.AppendInterval(d);
        }
        break;
      case UITweenStepType::Scale:
        m_sequence.Append(engine::Tween::Scale(GetTransform(), step.endValue1D, d));
        break;
      case UITweenStepType::ScaleNonUniform:
        m_sequence.Append(engine::Tween::Scale(
            GetTransform(), engine::Vector3(step.endValue2D.x, step.endValue2D.y, 0.0f), d));
        break;
      case UITweenStepType::MoveAnchorPos:
        if (engine::RectTransform* rect = m_transform.Get()) {
          m_sequence.Append(engine::Tween::AnchorPos(*rect, step.endValue2D, d));
        }
        break;
    }
  }
  // The handle forgets itself when the sequence dies, so the next play builds a new one.
  const engine::TweenSystem::Handle handle = m_sequence.GetHandle();
  // The handle is compared by index and generation so that the end of an older sequence cannot
  // clear a newer one stored in m_sequence.
  m_sequence.OnKill([this, handle] {
    if (m_sequence.GetHandle().index == handle.index &&
        m_sequence.GetHandle().generation == handle.generation) {
      m_sequence = engine::Sequence();
    }
  });
  m_sequence.SetUpdate(true);
  // Built paused, so that nothing moves until PlayAnimation starts it, also when m_autoPlay is
  // off.
  m_sequence.Pause();
}

void UIElementTweener::ResetPose() {
  if (m_resetPosition) {
    GetTransform().SetPosition(m_startPos);
  }
  GetTransform().SetLocalScale(m_startScale);
}

void UIElementTweener::OnEnable() {
  if (m_autoPlay) {
    PlayAnimation();
  }
}

void UIElementTweener::PlayAnimation() {
  if (m_sequence.IsActive()) {
    if (m_sequence.IsPlaying()) {
      return;
    }
    ResetPose();
    m_sequence.Restart();
    return;
  }
  // The pose is reset before the sequence is built and played, so the steps start from the
  // captured scale and not from where the last play ended.
  ResetPose();
  BuildSequence();
  m_sequence.Play();
}

void UIElementTweener::OnDestroy() {
  // The kill callback captures this, so the sequence must not outlive the component.
  if (m_sequence.IsActive()) {
    m_sequence.Kill();
  }
}

}  // namespace helperkit
