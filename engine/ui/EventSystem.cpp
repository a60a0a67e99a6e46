/*
 * Casts the pointer against the root canvases and turns the result into handler calls.
 * OnBeforeUpdate takes the top hit, then handles press, hover change, drag, release and scroll in
 * that order, while m_pointer carries the press, drag and hover state between steps and frames.
 * Hits are cached by frame and pointer position, so queries from other code share the cast made
 * here. The steps keep Refs to objects and read them again after event calls, because a handler
 * can destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenState.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"
#include "engine/time/TimeState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiClipping.h"

namespace engine {

namespace {

EventSystem* g_currentEventSystem = nullptr;

// Presses on the same object closer together than this (real seconds) count up clickCount.
constexpr float kEventSystemDoubleClickSeconds = 0.3f;

// State for the walk of one canvas. `depth` restarts at 0 for each canvas, so depths compare only
// between hits with the same sortingIndex; `results` is shared and appended to.
struct EventSystemRaycastWalk {
  Vector2 point;
  const Camera* camera = nullptr;
  Ref<Canvas> canvas;
  int sortingIndex = 0;
  int depth = 0;
  std::vector<RaycastResult>* results = nullptr;
};

// Pre-order, as the canvas draws, so `depth` grows towards the top. `raycastsAllowed` is what
// the canvas groups above say: a group that ignores its parents starts afresh.
void EventSystemWalk(EventSystemRaycastWalk& walk, GameObject& object, bool raycastsAllowed) {
  if (!object.IsActiveInHierarchy()) {
    return;
  }
  // A disabled group changes nothing. Below a group that does not block raycasts, a child group
  // with blocking on still gives false, unless it ignores parent groups, which gives true.
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsEnabled()) {
    raycastsAllowed = group->GetIgnoreParentGroups() ? group->GetBlocksRaycasts()
                                                     : raycastsAllowed && group->GetBlocksRaycasts();
  }
  auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform());
  if (rect != nullptr) {
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (Graphic* graphic : graphics) {
      // The number is taken before the checks, so a graphic that cannot be hit still uses up its
      // place and the others keep their drawing position.
      const int depth = walk.depth++;
      if (!raycastsAllowed || !graphic->IsActiveAndEnabled() || !graphic->GetRaycastTarget()) {
        continue;
      }
      if (RectTransformUtility::RectangleContainsScreenPoint(*rect, walk.point, walk.camera)) {
        RaycastResult hit;
        hit.gameObject = &object;
        hit.graphic = graphic;
        hit.canvas = walk.canvas;
        hit.eventCamera = const_cast<Camera*>(walk.camera);
        hit.sortingIndex = walk.sortingIndex;
        hit.depth = depth;
        hit.screenPosition = walk.point;
        walk.results->push_back(hit);
      }
    }
    // Outside a mask nothing below it is hit.
    if (UiClipping::ClipsChildren(object) &&
        !RectTransformUtility::RectangleContainsScreenPoint(*rect, walk.point, walk.camera)) {
      return;
    }
  }
  const std::vector<Transform*> children = object.GetTransform().GetChildren();
  for (Transform* child : children) {
    EventSystemWalk(walk, child->GetGameObject(), raycastsAllowed);
  }
}

// The nearest ancestor of `a`, counting `a` itself, that is also `b` or an ancestor of `b`. If `a`
// is the parent of `b`, the result is `a`; separate trees give null.
GameObject* EventSystemCommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) {
    return nullptr;
  }
  for (Transform* ta = &a->GetTransform(); ta != nullptr; ta = ta->GetParent()) {
    for (Transform* tb = &b->GetTransform(); tb != nullptr; tb = tb->GetParent()) {
      if (ta == tb) {
        return &ta->GetGameObject();
      }
    }
  }
  return nullptr;
}

void EventSystemRefreshSelectables(GameObject* object) {
  if (object == nullptr) {
    return;
  }
  std::vector<Selectable*> selectables;
  object->GetComponents(selectables);
  for (Selectable* s : selectables) {
    s->RefreshState(false);
  }
}

}  // namespace

EventSystem::EventSystem() {
  g_currentEventSystem = this;
}

EventSystem::~EventSystem() {
  // Cleared only if it still names this system: destroying an older one after a newer one was
  // built must leave the newer one current.
  if (g_currentEventSystem == this) {
    g_currentEventSystem = nullptr;
  }
}

EventSystem* EventSystem::Current() {
  return SystemRegistry::Running() != nullptr ? g_currentEventSystem : nullptr;
}

void EventSystem::OnShutdown() {
  m_pointer = PointerEventData();
  m_hits.clear();
}

void EventSystem::SetDragThresholdAt96Dpi(float pixels) {
  if (std::isfinite(pixels) && pixels >= 0.0f) {
    m_dragThreshold96 = pixels;
  }
}

float EventSystem::GetPixelDragThreshold() const {
  const ScreenState* screen = Screen::TryState();
  float dpi = screen != nullptr ? screen->dpi : 96.0f;
  if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
    dpi = 96.0f;
  }
  // With 10 set, 192 dpi gives 20 pixels and 48 dpi gives 5; a setting of 0 still gives 1.
  return std::max(1.0f, m_dragThreshold96 * dpi / 96.0f);
}

// Tests the rectangles as they stand and lays nothing out, so a caller that needs this frame's
// layout must update the canvases first, as CurrentHits does.
void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
  results.clear();
  const std::vector<Canvas*> canvases = Canvas::RootCanvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    EventSystemRaycastWalk walk;
    walk.point = screenPosition;
    walk.camera = UiClipping::EventCamera(*canvas);
    if (canvas->GetRenderMode() == RenderMode::WorldSpace && walk.camera == nullptr) {
      continue;  // drawn by no camera, so not under the pointer either
    }
    walk.canvas = canvas;
    walk.sortingIndex = static_cast<int>(i);
    walk.results = &results;
    EventSystemWalk(walk, canvas->GetGameObject(), true);
  }
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingIndex != b.sortingIndex) {
      return a.sortingIndex > b.sortingIndex;
    }
    return a.depth > b.depth;
  });
}

const std::vector<RaycastResult>& EventSystem::CurrentHits() {
  const int64_t frame = Time::State().frameCount;
  const Vector2 position = Input::State().MousePosition();
  // Both must match for the cache to serve. A pointer that moved within the frame forces a new
  // cast; a UI change later in the frame under a still pointer does not.
  if (m_hitsFrame != frame || !(m_hitsPosition == position)) {
    // Hit tests need this frame's rectangles, also in runs that draw nothing.
    for (Canvas* canvas : Canvas::RootCanvases()) {
      canvas->UpdateLayout();
    }
    RaycastAll(position, m_hits);
    m_hitsFrame = frame;
    m_hitsPosition = position;
  }
  return m_hits;
}

bool EventSystem::IsPointerOverGameObject() {
  return GetObjectUnderPointer() != nullptr;
}

bool EventSystem::IsPointerOverInteractable() {
  // Only the top hit counts, and the first Selectable found from it decides: if that one is
  // disabled or not interactable, the search goes no further.
  GameObject* top = GetObjectUnderPointer();
  if (top == nullptr) {
    return false;
  }
  const Selectable* selectable = top->GetComponentInParent<Selectable>();
  return selectable != nullptr && selectable->IsActiveAndEnabled() && selectable->IsInteractable();
}

GameObject* EventSystem::GetObjectUnderPointer() {
  for (const RaycastResult& hit : CurrentHits()) {
    // Cached hits can outlive their objects, so a destroyed top object gives way to the next hit
    // below it.
    if (GameObject* object = hit.gameObject.Get()) {
      return object;
    }
  }
  return nullptr;
}

GameObject* EventSystem::GetCurrentSelectedGameObject() const {
  return m_selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = m_selected.Get();
  if (old == object) {
    return;
  }
  m_selected = object;
  EventSystemRefreshSelectables(old);
  EventSystemRefreshSelectables(object);
}

void EventSystem::OnBeforeUpdate() {
  const InputState& input = Input::State();
  const std::vector<RaycastResult>& hits = CurrentHits();
  GameObject* current = nullptr;
  Ref<Camera> currentCamera;
  for (const RaycastResult& hit : hits) {
    if (hit.gameObject.Get() != nullptr) {
      current = hit.gameObject.Get();
      currentCamera = hit.eventCamera;
      break;
    }
  }
  const Vector2 position = input.MousePosition();
  m_pointer.Reset();
  // Must be taken before the position is overwritten below. The first frame has no earlier
  // position to compare with, so its delta is zero.
  m_pointer.delta = m_firstFrame ? Vector2() : position - m_pointer.position;
  m_firstFrame = false;
  m_pointer.position = position;
  m_pointer.scrollDelta = input.ScrollDelta();
  m_pointer.pointerCurrentRaycast = current;
  m_pointer.enterEventCamera = currentCamera;
  // Handlers may destroy objects: hold the hit by reference from here on.
  Ref<GameObject> currentRef(current);

  // If down and up fall in the same frame, the press has to come first so that the release finds
  // its pointerPress.
  if (input.GetMouseButtonDown(0)) {
    ProcessPress(currentRef.Get());
  }
  HandlePointerExitAndEnter(currentRef.Get());
  if (m_pointer.eligibleForClick || m_pointer.dragging || !m_pointer.pointerDrag.IsEmpty() ||
      !m_pointer.pointerPress.IsEmpty()) {
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
      ProcessDrag();
    }
  }
  if (input.GetMouseButtonUp(0)) {
    ProcessRelease(currentRef.Get());
  }
  if (m_pointer.IsScrolling() && currentRef.Get() != nullptr) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(currentRef.Get(), m_pointer, &IScrollHandler::OnScroll);
  }
}

void EventSystem::ProcessPress(GameObject* current) {
  PointerEventData& p = m_pointer;
  p.eligibleForClick = true;
  p.delta = Vector2();
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = current;
  p.pressEventCamera = p.enterEventCamera;
  p.pointerDrag = nullptr;

  // A press elsewhere than the selected object drops the selection.
  GameObject* selectableObject = nullptr;
  if (current != nullptr) {
    if (Selectable* s = current->GetComponentInParent<Selectable>()) {
      selectableObject = &s->GetGameObject();
    }
  }
  // This only drops the old selection and selects nothing new. A press on a child of the selected
  // object finds the same Selectable, so the selection stays.
  if (selectableObject != m_selected.Get()) {
    SetSelectedGameObject(nullptr);
  }
  if (p.pointerEnter.Get() != current) {
    HandlePointerExitAndEnter(current);
  }

  Ref<GameObject> currentRef(current);
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, p, &IPointerDownHandler::OnPointerDown);
  current = currentRef.Get();
  // An object with only a click handler must still become pointerPress, or ProcessRelease would
  // have nothing to click.
  if (pressed == nullptr) {
    pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  }
  const float now = static_cast<float>(Time::State().unscaledTime);
  // The interval runs from press to press. Presses at 5.0, 5.2 and 5.4 seconds on one object count
  // 1, 2 and 3, and one at 5.8 starts again at 1. m_lastPress is what the last release left, so a
  // press taken over by another object's drag also restarts the count.
  if (pressed != nullptr && pressed == m_lastPress.Get()) {
    p.clickCount = now - p.clickTime < kEventSystemDoubleClickSeconds ? p.clickCount + 1 : 1;
  } else {
    p.clickCount = 1;
  }
  p.clickTime = now;
  p.pointerPress = pressed;
  p.rawPointerPress = current;
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  p.pointerDrag = drag;
  if (drag != nullptr) {
    // The handler gets the event data itself and can clear useDragThreshold, which lets
    // ProcessDrag begin at the first movement.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::ProcessDrag() {
  PointerEventData& p = m_pointer;
  if (!p.IsPointerMoving() || p.pointerDrag.Get() == nullptr) {
    return;
  }
  if (!p.dragging) {
    const float threshold = GetPixelDragThreshold();
    // The offset from the press position is compared squared, which avoids a root. With a
    // threshold of 10, an offset of (6, 8) gives 36 + 64 = 100 and starts the drag; (6, 7) gives
    // 85 and does not.
    if (!p.useDragThreshold || (p.pressPosition - p.position).SqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.Get(), p, &IBeginDragHandler::OnBeginDrag);
      // Set after the call, so OnBeginDrag still reads `dragging` as false. The first OnDrag
      // follows below in the same frame.
      p.dragging = true;
    }
  }
  if (!p.dragging) {
    return;
  }
  // The drag takes the press over from another object: that one is released, without a click.
  if (p.pointerPress.Get() != p.pointerDrag.Get()) {
    // From the second movement on pointerPress is null, and Execute does nothing for a null
    // target, so pointer-up is sent once.
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p, &IPointerUpHandler::OnPointerUp);
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(), p, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(GameObject* current) {
  PointerEventData& p = m_pointer;
  Ref<GameObject> currentRef(current);
  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p, &IPointerUpHandler::OnPointerUp);
  current = currentRef.Get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // A release gives a click or a drop, not both. An object dragged while it is its own
  // pointerPress stays eligible, so releasing over it clicks it and sends no drop.
  if (p.pointerPress.Get() != nullptr && p.pointerPress.Get() == clickHandler && p.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.Get(), p,
                                                 &IPointerClickHandler::OnPointerClick);
  } else if (p.pointerDrag.Get() != nullptr && p.dragging && current != nullptr) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, p, &IDropHandler::OnDrop);
  }
  m_lastPress = p.pointerPress;
  p.eligibleForClick = false;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  if (p.pointerDrag.Get() != nullptr && p.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), p, &IEndDragHandler::OnEndDrag);
  }
  p.dragging = false;
  p.pointerDrag = nullptr;
  current = currentRef.Get();
  if (current != p.pointerEnter.Get()) {
    HandlePointerExitAndEnter(nullptr);
    HandlePointerExitAndEnter(current);
  }
}

// Moves the hover to the new target, exits first, then enters. For siblings A and B under P, going
// from A to B sends exit to A and enter to B, and P gets nothing. Going from P to its child A only
// sends enter to A, since P is the common root; going back only sends exit to A.
void EventSystem::HandlePointerExitAndEnter(GameObject* newEnterTarget) {
  PointerEventData& p = m_pointer;
  Ref<GameObject> target(newEnterTarget);
  if (newEnterTarget == nullptr || p.pointerEnter.Get() == nullptr) {
    // Everything hovered is left (the pointer came off the UI, or the old object is gone).
    std::vector<Ref<GameObject>> hovered = std::move(p.hovered);
    p.hovered.clear();
    for (const Ref<GameObject>& h : hovered) {
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), p, &IPointerExitHandler::OnPointerExit);
    }
    // With a live target the method goes on. pointerEnter was null, so there is no common root and
    // every object from the target to the top of its tree gets enter.
    if (target.Get() == nullptr) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  newEnterTarget = target.Get();
  if (newEnterTarget == nullptr || p.pointerEnter.Get() == newEnterTarget) {
    return;
  }
  GameObject* commonRoot = EventSystemCommonRoot(p.pointerEnter.Get(), newEnterTarget);
  // An exit handler may destroy the common root; the Ref then reads null and the enter chain runs
  // up to the top.
  Ref<GameObject> commonRef(commonRoot);
  if (GameObject* old = p.pointerEnter.Get()) {
    // Leave each object from the old one up to the common ancestor (not including it).
    std::vector<Ref<GameObject>> chain;
    // The chain is collected in full before a handler runs, so one that moves or destroys objects
    // cannot disturb the climb through the parents.
    for (Transform* t = &old->GetTransform(); t != nullptr; t = t->GetParent()) {
      if (commonRoot != nullptr && &t->GetGameObject() == commonRoot) {
        break;
      }
      chain.emplace_back(&t->GetGameObject());
    }
    for (const Ref<GameObject>& leaving : chain) {
      ExecuteEvents::Execute<IPointerExitHandler>(leaving.Get(), p, &IPointerExitHandler::OnPointerExit);
      std::erase(p.hovered, leaving);
    }
  }
  newEnterTarget = target.Get();
  p.pointerEnter = newEnterTarget;
  // An exit handler destroyed the target. pointerEnter is now null, so the next call sends exit to
  // whatever is left in `hovered`.
  if (newEnterTarget == nullptr) {
    return;
  }
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = &newEnterTarget->GetTransform(); t != nullptr; t = t->GetParent()) {
    if (&t->GetGameObject() == commonRef.Get() && commonRef.Get() != nullptr) {
      break;
    }
    chain.emplace_back(&t->GetGameObject());
  }
  // Runs from the target upwards, so a child gets enter before its parent.
  for (const Ref<GameObject>& entering : chain) {
    ExecuteEvents::Execute<IPointerEnterHandler>(entering.Get(), p, &IPointerEnterHandler::OnPointerEnter);
    p.hovered.push_back(entering);
  }
}

}  // namespace engine
