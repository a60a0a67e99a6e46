#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/UIElement.h"
#include "helper_kit/ui/UIWindowAnimator.h"
#include "helper_kit/ui/WndAnimationType.h"
#include "helper_kit/ui/WndOutOfBoundsReaction.h"

namespace helperkit {

/// A managed element with an opening and a closing animation: the base of every screen that
/// opens over the game. Enabling it plays its opening and announces it at once
/// (UIWindowStateEvent, opening); StartClose plays its closing, announces it and, once the
/// animation has ended, applies the final action on the window's next frame (at once for a window
/// without animation). It may close itself when the player taps outside its rectangle, and can
/// lay out a grid of spawned items.
///
/// Derived windows call the base first from the hooks they override. Main thread only.
class UIWindow : public UIElement {
  PF_COMPONENT(UIWindow, UIElement)

 public:
  /// Raised when the window starts closing.
  engine::Signal<>& OnStartClose() { return m_onStartClose; }

  /// Starts the closing: the closing animation (or none) and then `finalAction`. Nothing when
  /// already closing; an inactive window is destroyed at once for DestroySelf and otherwise left
  /// alone, without any event.
  void StartClose(FinalAction finalAction) override;
  /// Applies the stored final action now: no longer closing, then destroy or deactivate.
  void ExecuteFinalAction();
  /// The opening or closing animation is running.
  bool IsPlayingAnimation() const;
  /// Engine animator only: the current state has reached the end of its clip (normalised time at
  /// least 0.999) outside a transition.
  bool IsAnimatorAtClipEnd() const;

  /// Spawns `numElements` items from `elementPrefab` under `parentTransform` (the window when
  /// null) in rows: `offsetBetweenItems` apart, rows of `numElementsPerRowOverwrite` items (1 when
  /// not above 1), or as many as fit the window's width when `optimalNumElementsPerRow`. Items
  /// start at `originPosition` or, with `usePrefabOriginPosition`, at the template's own anchored
  /// position. A row count of 0 (nothing fits) puts every item in the first row.
  void SpawnUIElements(const engine::Template* elementPrefab, engine::Vector2 originPosition,
                       engine::Vector2 offsetBetweenItems, int numElements, int numElementsPerRowOverwrite,
                       bool optimalNumElementsPerRow, engine::Transform* parentTransform,
                       bool usePrefabOriginPosition);
  /// Destroys every spawned item.
  void DespawnUIElements();
  /// Whether item `index` is spawned; every one here.
  virtual bool ShouldSpawnUIElement(int index);
  /// Fills spawned item `index`; nothing here.
  virtual void InitializeUIElement(engine::GameObject& element, int index);

  /// Reaction to a tap outside the rectangle (None at creation; derived windows set it).
  WndOutOfBoundsReaction GetOutOfBoundsReaction() const { return m_outOfBoundsReaction; }
  void SetOutOfBoundsReaction(WndOutOfBoundsReaction reaction) { m_outOfBoundsReaction = reaction; }
  /// Destroy the spawned items when the window is deactivated (true at creation).
  bool GetAutoDestroySpawnedElementsOnDisable() const { return m_autoDestroySpawnedElementsOnDisable; }
  void SetAutoDestroySpawnedElementsOnDisable(bool on) { m_autoDestroySpawnedElementsOnDisable = on; }
  /// Copied into the window's state events; the audio manager plays window sounds only when set.
  bool GetSoundsEnabled() const { return m_soundsEnabled; }
  void SetSoundsEnabled(bool on) { m_soundsEnabled = on; }
  /// The final action waiting for the end of the closing animation.
  FinalAction GetFinalAction() const { return m_finalAction; }
  /// The spawned items.
  const std::vector<engine::Ref<engine::GameObject>>& GetWindowElements() const { return m_windowElements; }
  /// Where the primary pointer last went down, screen pixels.
  engine::Vector2 GetMouseLastClickedPosition() const { return m_mouseLastClickedPosition; }
  UIWindowAnimator* GetWindowAnimator() const { return m_windowAnimator.Get(); }

  /// Authored: how the window animates.
  WndAnimationType m_animationType = WndAnimationType::None;
  /// Authored: the closing animation's index in the step animator's data (0 opens).
  int m_windowAnimatorCloseAnimIndex = 1;
  /// Authored: the engine animator's boolean parameter, true while open.
  std::string m_isOpenAnimParamName = "IsOpen";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool IsOutsideWindow(engine::Vector2 screenPoint) const;

  engine::Signal<> m_onStartClose;
  WndOutOfBoundsReaction m_outOfBoundsReaction = WndOutOfBoundsReaction::None;
  bool m_autoDestroySpawnedElementsOnDisable = true;
  bool m_soundsEnabled = true;
  engine::Ref<UIWindowAnimator> m_windowAnimator;
  engine::Ref<engine::Animator> m_engineAnimator;
  std::vector<engine::Ref<engine::GameObject>> m_windowElements;
  engine::Ref<engine::RectTransform> m_transform;
  engine::Vector2 m_mouseLastClickedPosition;
  // A press went down while the window was open (its release may be a tap outside).
  bool m_sawPress = false;
  FinalAction m_finalAction = FinalAction::None;
};

}  // namespace helperkit
