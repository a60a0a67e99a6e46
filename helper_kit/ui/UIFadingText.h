#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/FadingTextStep.h"

namespace helperkit {

/// A world-space text (score pop-ups) that moves and fades through its steps on game time after an
/// optional delay, fading its extra renderers with it, and then goes: back to its pool when it was
/// taken from one, otherwise destroyed. Runs after all frame updates. Main thread only.
class UIFadingText : public engine::Component {
  PF_COMPONENT(UIFadingText, engine::Component)

 public:
  /// Gives a pooled text back to its pool; returns false when it no longer can (the handle is
  /// not valid), in which case the text is destroyed instead.
  using ObjectHandle = std::function<bool()>;

  /// Starts over from the current position and alpha with `textString`, hidden until `delay` game
  /// seconds have passed. With `autoDestroy` the text goes at the end (through `objectHandle` when
  /// given).
  void Create(const std::string& textString, float delay, bool autoDestroy, ObjectHandle objectHandle = {});
  /// Every step has played.
  bool Done() const { return m_stepIndex >= static_cast<int>(m_steps.size()); }

  /// Authored: the text.
  engine::Ref<engine::Text> m_textWorldSpace;
  /// Authored: renderers whose material alpha follows the text's.
  std::vector<engine::Ref<engine::Renderer>> m_fadeRenderers;
  /// Authored: the steps.
  std::vector<FadingTextStep> m_steps;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Reset();
  float TextAlpha() const;
  void SetAlpha(float alpha);
  void Finish();

  engine::Vector3 m_startPosition;
  float m_timer = 0.0f;
  int m_stepIndex = 0;
  engine::Vector3 m_currentStartPosition;
  float m_currentStartAlpha = 1.0f;
  float m_delay = 0.0f;
  bool m_autoDestroy = true;
  ObjectHandle m_objectHandle;
};

}  // namespace helperkit
