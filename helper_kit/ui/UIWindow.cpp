/*
 * Runs a window's life from opening to closing and lays out the items it spawns. OnEnable starts
 * the opening and clears any pending close; StartClose stores a final action, starts the closing
 * animation and announces it. Update then polls IsPlayingAnimation and hands over to
 * ExecuteFinalAction once the animation is done, so an animated close depends on the window still
 * being updated. Update also turns a tap outside the rectangle into a request to the UI manager.
 * Spawned items are tracked in one list, which OnDisable empties by default.
 */
#include "helper_kit/ui/UIWindow.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/UIWindowStateEvent.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

// Only these three fields are registered as authored data; the tap reaction, the automatic despawn
// and the sound flag are set from code.
PF_DEFINE_COMPONENT(UIWindow) {
  type.Field("m_animationType", &UIWindow::m_animationType);
  type.Field("m_windowAnimatorCloseAnimIndex", &UIWindow::m_windowAnimatorCloseAnimIndex);
  type.Field("m_isOpenAnimParamName", &UIWindow::m_isOpenAnimParamName);
}

// The three settings are reset here, so a derived window has to set its own values after calling
// this base method, or they are overwritten.
void UIWindow::Awake() {
  m_windowAnimator = GetComponent<UIWindowAnimator>();
  m_engineAnimator = GetComponent<engine::Animator>();
  m_transform = GetComponent<engine::RectTransform>();
  m_outOfBoundsReaction = WndOutOfBoundsReaction::None;
  m_autoDestroySpawnedElementsOnDisable = true;
  m_soundsEnabled = true;
}

void UIWindow::OnEnable() {
  m_sawPress = false;
  if (m_animationType == WndAnimationType::WindowAnimator) {
    if (UIWindowAnimator* animator = m_windowAnimator.Get()) {
      animator->PlayAnimation(0, FinalAction::None);
    }
  } else if (m_animationType == WndAnimationType::EngineAnimator) {
    if (engine::Animator* animator = m_engineAnimator.Get();
        animator != nullptr && !m_isOpenAnimParamName.empty()) {
      animator->SetBool(m_isOpenAnimParamName, true);
    }
  }
  // Re-enabling a closing window cancels its closing.
  m_finalAction = FinalAction::None;
  // Cleared before the event goes out, because the event is processed at once and its listeners
  // should find the window open, not closing.
  SetIsClosing(false);
  EventManager::ProcessEventNow(
      UIWindowStateEvent(true, m_soundsEnabled, GetName(), engine::Ref<UIWindow>(this)));
}

void UIWindow::OnDisable() {
  if (m_autoDestroySpawnedElementsOnDisable) {
    DespawnUIElements();
  }
}

void UIWindow::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vector3 pointer = engine::Input::MousePosition();
    m_mouseLastClickedPosition = engine::Vector2(pointer.x, pointer.y);
    m_sawPress = true;
  }
  // The press position decides: a tap that starts inside and ends outside keeps the window. Only
  // a press the window saw counts: the release of the click that opened it is not a tap outside.
  const bool released = engine::Input::GetMouseButtonUp(0) && m_sawPress;
  // Cleared on every release, after `released` has been computed, so one press can count for one
  // tap only. A press and release within the same frame still count, as the press is recorded
  // first.
  if (engine::Input::GetMouseButtonUp(0)) {
    m_sawPress = false;
  }
  // A window that is already closing or not interactable ignores the tap. The close goes through
  // the manager; without one, the tap has no effect.
  if (m_outOfBoundsReaction != WndOutOfBoundsReaction::None && !IsClosing() && GetInteractable() &&
      released && IsOutsideWindow(m_mouseLastClickedPosition)) {
    if (UIManager* manager = UIManager::InstanceBase()) {
      if (m_outOfBoundsReaction == WndOutOfBoundsReaction::Disable) {
        manager->DeactivateUIElement(this);
      } else {
        manager->RemoveUIElement(this);
      }
    }
    return;
  }
  if (m_finalAction != FinalAction::None && !IsPlayingAnimation()) {
    ExecuteFinalAction();
  }
}

// Without a rectangle, each point counts as inside, so a tap cannot close the window. A camera is
// passed only for a camera-space canvas; in other render modes it stays null.
bool UIWindow::IsOutsideWindow(engine::Vector2 screenPoint) const {
  const engine::RectTransform* rect = m_transform.Get();
  if (rect == nullptr) {
    return false;
  }
  const engine::Camera* camera = nullptr;
  if (const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
      canvas != nullptr && canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera) {
    camera = canvas->GetWorldCamera();
  }
  return !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

void UIWindow::StartClose(FinalAction finalAction) {
  if (IsClosing()) {
    return;
  }
  // An inactive window gets no Update to finish an animation, so the stored action would never be
  // applied; destruction is therefore done directly.
  if (!GetGameObject().IsActiveInHierarchy()) {
    if (finalAction == FinalAction::DestroySelf) {
      engine::Destroy(&GetGameObject());
    }
    return;
  }
  m_finalAction = finalAction;
  if (m_animationType == WndAnimationType::WindowAnimator) {
    if (UIWindowAnimator* animator = m_windowAnimator.Get()) {
      animator->PlayAnimation(m_windowAnimatorCloseAnimIndex, FinalAction::None);
    }
  } else if (m_animationType == WndAnimationType::EngineAnimator) {
    if (engine::Animator* animator = m_engineAnimator.Get();
        animator != nullptr && !m_isOpenAnimParamName.empty()) {
      animator->SetBool(m_isOpenAnimParamName, false);
    }
  }
  SetIsClosing(true);
  m_onStartClose.Invoke();
  EventManager::ProcessEventNow(UIWindowStateEvent(false, m_soundsEnabled, GetName(), nullptr));
  // Comes last so that the signal and the event reach their listeners before the window is
  // destroyed or deactivated.
  if (m_animationType == WndAnimationType::None) {
    ExecuteFinalAction();
  }
}

// The action is copied and the closing state reset before acting, so a deactivated window keeps no
// pending action for its next opening.
void UIWindow::ExecuteFinalAction() {
  SetIsClosing(false);
  const FinalAction action = m_finalAction;
  m_finalAction = FinalAction::None;
  if (action == FinalAction::DestroySelf) {
    engine::Destroy(&GetGameObject());
  } else if (action == FinalAction::DisableSelf) {
    GetGameObject().SetActive(false);
  }
}

bool UIWindow::IsPlayingAnimation() const {
  switch (m_animationType) {
    case WndAnimationType::WindowAnimator: {
      const UIWindowAnimator* animator = m_windowAnimator.Get();
      return animator != nullptr && animator->IsPlayingAnimation();
    }
    case WndAnimationType::EngineAnimator: {
      const engine::Animator* animator = m_engineAnimator.Get();
      if (animator == nullptr) {
        return false;
      }
      const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
      // Any state other than a settled "Idle" counts as playing, even when its clip has ended. The
      // animator must therefore return to "Idle" before a pending final action is applied. An
      // all-zero state info means no state is active and counts as finished.
      const bool restingInIdle = info.IsName("Idle") && !animator->IsInTransition(0);
      const bool emptyState = info.nameHash == 0 && info.fullPathHash == 0 && info.length == 0.0f;
      return !restingInIdle && !emptyState;
    }
    case WndAnimationType::None:
      break;
  }
  return false;
}

bool UIWindow::IsAnimatorAtClipEnd() const {
  if (m_animationType != WndAnimationType::EngineAnimator) {
    return false;
  }
  const engine::Animator* animator = m_engineAnimator.Get();
  return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.999f &&
         !animator->IsInTransition(0);
}

void UIWindow::SpawnUIElements(const engine::Template* elementPrefab, engine::Vector2 originPosition,
                               engine::Vector2 offsetBetweenItems, int numElements,
                               int numElementsPerRowOverwrite, bool optimalNumElementsPerRow,
                               engine::Transform* parentTransform, bool usePrefabOriginPosition) {
  if (elementPrefab == nullptr || elementPrefab->Root() == nullptr) {
    engine::Log::Error("SpawnUIElements: no item template");
    return;
  }
  int perRow = 1;
  if (optimalNumElementsPerRow) {
    if (std::fabs(offsetBetweenItems.x) > engine::Mathf::Epsilon) {
      const float width = m_transform ? m_transform->GetRect().width : 0.0f;
      // The cast drops the fraction: a width of 350 with items 100 apart gives 3 per row. With a
      // horizontal offset near zero the division is skipped and the row count stays 1.
      perRow = static_cast<int>(width / offsetBetweenItems.x);
    }
  } else if (numElementsPerRowOverwrite > 1) {
    perRow = numElementsPerRowOverwrite;
  }
  engine::Vector2 origin = originPosition;
  if (usePrefabOriginPosition) {
    // A template root without a RectTransform keeps `originPosition`.
    if (const auto* rect =
            dynamic_cast<const engine::RectTransform*>(&elementPrefab->Root()->GetTransform())) {
      origin = rect->GetAnchoredPosition();
    }
  }
  engine::Transform* parent = parentTransform != nullptr ? parentTransform : &GetTransform();
  int placed = 0;
  for (int index = 0; index < numElements; ++index) {
    // Skipped items leave no gap, since the cell comes from `placed` and not from `index`. With 2
    // per row and index 1 skipped, index 2 takes column 1 of row 0 and index 3 starts row 1.
    if (!ShouldSpawnUIElement(index)) {
      continue;
    }
    engine::GameObject* item = engine::Instantiate(*elementPrefab, parent);
    // A window narrower than one item gives no whole item per row: every item goes in the first
    // row rather than dividing by zero.
    const int column = perRow > 0 ? placed % perRow : placed;
    const int row = perRow > 0 ? placed / perRow : 0;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&item->GetTransform())) {
      // Rows grow downwards for a positive y offset: from origin (0, 0) with offset (100, 80) and
      // 3 per row, the fifth item is in column 1, row 1, at (100, -80).
      rect->SetAnchoredPosition(engine::Vector2(origin.x + offsetBetweenItems.x * static_cast<float>(column),
                                                origin.y - offsetBetweenItems.y * static_cast<float>(row)));
    }
    // Runs after placement, so an override may move the item, but before the item joins the list
    // of window elements. It receives the original index, not the cell number.
    InitializeUIElement(*item, index);
    m_windowElements.emplace_back(item);
    ++placed;
  }
}

void UIWindow::DespawnUIElements() {
  for (const engine::Ref<engine::GameObject>& item : m_windowElements) {
    // An item may have been destroyed elsewhere in the meantime, which leaves its reference empty.
    if (engine::GameObject* object = item.Get()) {
      engine::Destroy(object);
    }
  }
  m_windowElements.clear();
}

bool UIWindow::ShouldSpawnUIElement(int /*index*/) {
  return true;
}

void UIWindow::InitializeUIElement(engine::GameObject& /*element*/, int /*index*/) {}

}  // namespace helperkit
