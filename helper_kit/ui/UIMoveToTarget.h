#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "helper_kit/ui/UIElement.h"

namespace helperkit {

/// A managed icon that flies from where it was created to a target transform along curves (a
/// coin flying to the coin counter): progress along the straight path by `m_curveInterpolate`,
/// a sideways swing by `m_curveHorizontal`, a scale by `m_curveImageScale`, on unscaled time. It
/// follows a moving target and, when `m_destroyIfReachedTarget`, has the UI manager remove it once
/// there (or once the target is gone). Main thread only.
class UIMoveToTarget : public UIElement {
  PF_COMPONENT(UIMoveToTarget, UIElement)

 public:
  /// Starts the flight to `target` from the current world position, moved by a random amount
  /// within ±`m_spawnDeviation`; picks the swing side at random when `m_randomSign`.
  void Create(engine::Transform* target);
  /// The target is gone, or the flyer is within 0.01 of it.
  bool HasReachedTarget() const;
  /// Seconds flown; -1 before Create.
  float GetFlightTime() const { return m_timer; }

  float m_duration = 1.0f;
  float m_curveHorizontalScale = 300.0f;
  engine::AnimationCurve m_curveHorizontal;
  engine::AnimationCurve m_curveInterpolate;
  float m_imgScaleMultiplier = 1.0f;
  engine::AnimationCurve m_curveImageScale;
  bool m_randomSign = true;
  bool m_destroyIfReachedTarget = true;
  engine::Vector2 m_spawnDeviation;

  void Update() override;

 private:
  engine::Ref<engine::Transform> m_target;
  engine::Vector3 m_startPosition;
  float m_timer = -1.0f;
  float m_sign = 1.0f;
};

}  // namespace helperkit
