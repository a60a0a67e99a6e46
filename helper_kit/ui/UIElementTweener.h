#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/UITweenStep.h"

namespace helperkit {

/// Plays an authored list of steps (pauses, scales, anchored moves) on its UI element as one
/// tween sequence on real time, so it runs while the game is paused. With `m_autoPlay` it plays
/// whenever enabled; each play starts from the position (with `m_resetPosition`) and scale the
/// element had at creation. Playing while it plays changes nothing. Main thread only.
class UIElementTweener : public engine::Component {
  PF_COMPONENT(UIElementTweener, engine::Component)

 public:
  /// Plays the steps from the start, unless they are playing now.
  void PlayAnimation();
  /// The sequence, while it exists (it is dropped once finished or killed).
  engine::Sequence GetSequence() const { return m_sequence; }
  bool IsPlaying() const { return m_sequence.IsPlaying(); }

  bool m_autoPlay = true;
  bool m_resetPosition = true;
  /// Step durations are divided by it.
  float m_animationSpeed = 1.0f;
  std::vector<UITweenStep> m_steps;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BuildSequence();
  void ResetPose();

  engine::Sequence m_sequence;
  engine::Vector3 m_startPos;
  engine::Vector3 m_startScale = engine::Vector3::One();
  engine::Ref<engine::RectTransform> m_transform;
  engine::Ref<engine::Graphic> m_graphic;
};

}  // namespace helperkit
