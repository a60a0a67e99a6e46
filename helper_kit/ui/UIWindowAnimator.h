#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/FinalAction.h"
#include "helper_kit/ui/UIWindowAnimationData.h"

namespace helperkit {

/// The helper library's step animator for windows: plays one of the animations of its
/// UIWindowAnimationData on its rectangle, step by step on real (unscaled) time, moving the
/// anchored position and the x/y scale from the end of the previous step (the authored pose for
/// the first) towards the step's end values and colouring its graphics by the step's gradient.
/// Every animation starts from the pose captured when the animator was first enabled. When the
/// last step ends the animator applies its own final action (windows always leave it None and
/// act themselves).
///
/// Put it before the UIWindow on the same object, or leave `m_autoStart` on: its own enabling
/// re-initialises it, which would otherwise drop the window's opening animation. Main thread only.
class UIWindowAnimator : public engine::Component {
  PF_COMPONENT(UIWindowAnimator, engine::Component)

 public:
  using FinalAction = helperkit::FinalAction;

  /// Re-initialises, then plays animation `animationIndex` and applies `finalAction` at its end.
  void PlayAnimation(int animationIndex, FinalAction finalAction);
  /// An animation is selected and has a step left.
  bool IsPlayingAnimation() const;
  /// The selected animation, or null.
  const UIWindowAnimation* GetCurrentAnimation() const;
  /// Places the rectangle at (x, y) of `screenPosition` and makes that the initial position.
  void SetInitialPosition(engine::Vector3 screenPosition);
  /// Captures the authored pose and graphics (first call only), rewinds to the authored pose and
  /// selects the auto-start animation (or none). Also run when enabled.
  void Init();

  /// Authored: the animations (index 0 opens).
  std::shared_ptr<UIWindowAnimationData> m_animationData;
  /// Start an animation whenever enabled.
  bool m_autoStart = true;
  /// The animation started when enabled.
  int m_autoStartAnimationIndex = 0;
  /// Collect the graphics to colour automatically (every active one below, masks excepted).
  bool m_autoSetGraphics = true;
  /// Graphics to colour (filled automatically when m_autoSetGraphics).
  std::vector<engine::Ref<engine::Graphic>> m_graphics;
  /// Animate only the alpha (red, green and blue stay as other code sets them).
  bool m_colorAlphaOnly = true;
  bool m_updatePosition = true;
  bool m_updateScale = true;
  /// Applied by the animator itself when its animation ends.
  FinalAction m_finalAction = FinalAction::None;

  /// Run-time state (read by tests and windows).
  int GetAnimationIndex() const { return m_animationIndex; }
  int GetStepIndex() const { return m_stepIndex; }
  engine::Vector2 GetInitialPosition() const { return m_initialPosition; }
  engine::Vector3 GetInitialScale() const { return m_initialScale; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ApplyFinalAction();
  /// Whether `object` carries a mask (its graphic only shapes the clipping).
  static bool IsMaskObject(const engine::GameObject& object);

  int m_animationIndex = -1;
  int m_stepIndex = 0;
  float m_timer = 0.0f;
  engine::Vector2 m_initialPosition;
  engine::Vector3 m_initialScale = engine::Vector3::One();
  FinalAction m_initialFinalAction = FinalAction::None;
  engine::Vector2 m_currentStartPosition;
  engine::Vector3 m_currentStartScale = engine::Vector3::One();
  bool m_initialized = false;
  engine::Ref<engine::RectTransform> m_rectTransform;
  std::vector<engine::Color> m_originalColors;
};

}  // namespace helperkit
