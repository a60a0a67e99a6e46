/*
 * Runs a text through its list of steps, moving it and setting its alpha in LateUpdate. Create
 * restarts the state through Reset and stores the delay and the pool handle; LateUpdate then waits
 * out the delay, blends the current step and moves on to the next. After the last step Finish
 * returns the object to its pool or destroys it.
 */
#include "helper_kit/ui/UIFadingText.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIFadingText) {
  type.Field("m_textWorldSpace", &UIFadingText::m_textWorldSpace);
  type.Field("m_fadeRenderers", &UIFadingText::m_fadeRenderers);
  type.Field("m_steps", &UIFadingText::m_steps);
}

void UIFadingText::Awake() {
  Reset();
}

void UIFadingText::Reset() {
  m_delay = 0.0f;
  m_autoDestroy = true;
  m_objectHandle = nullptr;
  m_timer = 0.0f;
  m_stepIndex = 0;
  m_startPosition = GetTransform().GetPosition();
  m_currentStartPosition = m_startPosition;
  m_currentStartAlpha = TextAlpha();
}

void UIFadingText::Create(const std::string& textString, float delay, bool autoDestroy,
                          ObjectHandle objectHandle) {
  // Reset comes first because it clears the delay and handle stored below. It also takes the
  // current position as the start, so a reused text must be placed before Create is called.
  Reset();
  if (engine::Text* text = m_textWorldSpace.Get()) {
    text->SetText(textString);
    text->SetEnabled(delay <= 0.0f);
  }
  m_objectHandle = std::move(objectHandle);
  m_delay = delay;
  m_autoDestroy = autoDestroy;
}

float UIFadingText::TextAlpha() const {
  const engine::Text* text = m_textWorldSpace.Get();
  // Without a text the blend starts from full alpha.
  return text != nullptr ? text->GetColor().a : 1.0f;
}

void UIFadingText::SetAlpha(float alpha) {
  if (engine::Text* text = m_textWorldSpace.Get()) {
    engine::Color c = text->GetColor();
    c.a = alpha;
    text->SetColor(c);
  }
  for (const engine::Ref<engine::Renderer>& renderer : m_fadeRenderers) {
    if (engine::Renderer* r = renderer.Get()) {
      if (engine::Material* material = r->GetMaterial()) {
        engine::Color c = material->GetColor();
        c.a = alpha;
        material->SetColor(c);
      }
    }
  }
}

void UIFadingText::LateUpdate() {
  m_timer += engine::Time::DeltaTime();
  if (m_delay > 0.0f) {
    if (m_timer <= m_delay) {
      return;
    }
    m_delay = 0.0f;
    // Time past the delay is dropped, so the first step begins at exactly 0 in this frame.
    m_timer = 0.0f;
    if (engine::Text* text = m_textWorldSpace.Get()) {
      text->SetEnabled(true);
    }
  }
  if (!Done()) {
    const FadingTextStep& step = m_steps[static_cast<size_t>(m_stepIndex)];
    // A step of no length is at its end at once (also while the game stands still).
    const float t = step.duration > 0.0f ? m_timer / step.duration : 1.0f;
    // Offsets count from the text's start, not from the previous step's end: from y = 5, steps of
    // 1 and then 3 end at 6 and 8, not at 6 and 9.
    const engine::Vector3 end = m_startPosition + step.endPosition;
    engine::Vector3 position;
    if (step.useCurves) {
      position = engine::Vector3(
          engine::Mathf::Lerp(m_currentStartPosition.x, end.x, step.interpolationCurveX.Evaluate(t)),
          engine::Mathf::Lerp(m_currentStartPosition.y, end.y, step.interpolationCurveY.Evaluate(t)),
          engine::Mathf::Lerp(m_currentStartPosition.z, end.z, step.interpolationCurveZ.Evaluate(t)));
      SetAlpha(step.m_alphaCurve.Evaluate(t));
    } else {
      position = engine::Vector3::Lerp(m_currentStartPosition, end, t);
      SetAlpha(engine::Mathf::Lerp(m_currentStartAlpha, step.endAlpha, t));
    }
    GetTransform().SetPosition(position);
    // Strictly greater, so a step of no length is shown at its end but left only once game time
    // has advanced.
    if (m_timer > step.duration) {
      m_timer = 0.0f;
      m_currentStartPosition = end;
      // Read back from the text because a step with curves may end at an alpha other than
      // endAlpha.
      m_currentStartAlpha = TextAlpha();
      m_stepIndex += 1;
    }
  }
  // Tested again after the step index may have moved, so the text goes in the same frame its last
  // step ends. An empty step list counts as done as soon as the delay is over.
  if (Done() && m_autoDestroy) {
    Finish();
  }
}

void UIFadingText::Finish() {
  // Moved to a local first: the callback may lead to this text being reset, which would otherwise
  // clear the function while it runs. It also cannot be called a second time.
  ObjectHandle handle = std::move(m_objectHandle);
  m_objectHandle = nullptr;
  // Back to its pool when it came from one (and the pool still takes it); destroyed otherwise.
  if (handle && handle()) {
    return;
  }
  engine::Destroy(&GetGameObject());
}

}  // namespace helperkit
