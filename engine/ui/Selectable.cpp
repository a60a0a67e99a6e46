/*
 * Reduces pointer events, the current selection and interactability to one SelectionState and
 * shows it on a target graphic. Handlers and setters store their input and call RefreshState,
 * which works the state out anew through ComputeState and passes it to the virtual
 * DoStateTransition. RefreshState does nothing while the component is inactive, so OnEnable
 * refreshes to catch up on what changed meanwhile, and OnDisable resets the flags and the graphic
 * itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Pointer flags and the current state are runtime only and are not registered.
PF_DEFINE_COMPONENT(Selectable) {
  type.Field("m_interactable", &Selectable::m_interactable);
  type.Field("m_transition", &Selectable::m_transition);
  type.Field("m_targetGraphic", &Selectable::m_targetGraphic);
  type.Field("m_colors", &Selectable::m_colors);
  type.Field("m_spriteState", &Selectable::m_spriteState);
}

bool Selectable::IsInteractable() const {
  if (!m_interactable) {
    return false;
  }
  // The walk starts at this object, so a CanvasGroup on the element itself counts. Disabled groups
  // are passed over, and a group that ignores its parents still has its own flag tested before the
  // walk stops.
  for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
    const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
    if (group != nullptr && group->IsEnabled()) {
      if (!group->GetInteractable()) {
        return false;
      }
      if (group->GetIgnoreParentGroups()) {
        break;
      }
    }
  }
  return true;
}

void Selectable::SetInteractable(bool interactable) {
  if (m_interactable == interactable) {
    return;
  }
  m_interactable = interactable;
  // The switch is already off at this point, so a refresh caused by the deselection works out
  // Disabled too.
  if (!interactable && HasSelection()) {
    if (EventSystem* events = EventSystem::Current()) {
      events->SetSelectedGameObject(nullptr);
    }
  }
  RefreshState(false);
}

void Selectable::SetTransition(SelectableTransition transition) {
  m_transition = transition;
  RefreshState(true);
}

Graphic* Selectable::GetTargetGraphic() const {
  return m_targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  m_targetGraphic = graphic;
  RefreshState(true);
}

Image* Selectable::GetImage() const {
  return dynamic_cast<Image*>(m_targetGraphic.Get());
}

void Selectable::SetColors(const ColorBlock& colors) {
  m_colors = colors;
  RefreshState(false);
}

void Selectable::SetSpriteState(const SpriteState& state) {
  m_spriteState = state;
  RefreshState(false);
}

// Without an event system nothing counts as selected.
bool Selectable::HasSelection() const {
  const EventSystem* events = EventSystem::Current();
  return events != nullptr && events->GetCurrentSelectedGameObject() == &GetGameObject();
}

bool Selectable::IsPressed() const {
  return IsActiveAndEnabled() && m_isPointerInside && m_isPointerDown;
}

SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) {
    return SelectionState::Disabled;
  }
  if (m_isPointerDown) {
    return SelectionState::Pressed;
  }
  if (HasSelection()) {
    return SelectionState::Selected;
  }
  if (m_isPointerInside) {
    return SelectionState::Highlighted;
  }
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  if (!IsActiveAndEnabled()) {
    return;
  }
  // Stored before the transition runs, so an override of DoStateTransition that reads the current
  // state sees the new one.
  m_currentState = ComputeState();
  DoStateTransition(m_currentState, instant);
}

void Selectable::Select() {
  if (EventSystem* events = EventSystem::Current()) {
    events->SetSelectedGameObject(&GetGameObject());
  }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* target = m_targetGraphic.Get();
  if (target == nullptr) {
    return;
  }
  // Both tables follow SelectionState: Normal, Highlighted, Pressed, Selected, Disabled.
  const auto index = static_cast<size_t>(state);
  if (m_transition == SelectableTransition::ColorTint) {
    const Color colors[] = {m_colors.normalColor, m_colors.highlightedColor, m_colors.pressedColor,
                            m_colors.selectedColor, m_colors.disabledColor};
    // An instant change is a fade of zero seconds.
    target->CrossFadeColor(colors[index] * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration,
                           true, true);
  } else if (m_transition == SelectableTransition::SpriteSwap) {
    if (Image* image = dynamic_cast<Image*>(target)) {
      // Normal has no sprite of its own in SpriteState; null takes the override away, and so does
      // a state whose sprite is unset. A target that is not an Image is left alone.
      const std::shared_ptr<Sprite> sprites[] = {nullptr, m_spriteState.highlightedSprite,
                                                 m_spriteState.pressedSprite, m_spriteState.selectedSprite,
                                                 m_spriteState.disabledSprite};
      image->SetOverrideSprite(sprites[index]);
    }
  }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) {
    return;
  }
  if (IsInteractable()) {
    Select();
  }
  // Recorded even when the element is not interactable. ComputeState tests interactability first,
  // so it still shows Disabled, but it turns to Pressed if it becomes interactable during the
  // hold.
  m_isPointerDown = true;
  RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  // The same filter as in OnPointerDown, so releasing another button does not end a left press.
  if (eventData.button != PointerButton::Left) {
    return;
  }
  m_isPointerDown = false;
  RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_isPointerInside = true;
  RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_isPointerInside = false;
  RefreshState(false);
}

void Selectable::Awake() {
  // An assigned graphic is kept. If the object has no graphic either, DoStateTransition finds no
  // target and shows nothing.
  if (m_targetGraphic.IsEmpty()) {
    m_targetGraphic = GetComponent<Graphic>();
  }
}

void Selectable::OnEnable() {
  // Instant, so the element appears in its state instead of fading into it.
  RefreshState(true);
}

void Selectable::OnDisable() {
  if (HasSelection()) {
    if (EventSystem* events = EventSystem::Current()) {
      events->SetSelectedGameObject(nullptr);
    }
  }
  // Back to a clean state: nothing held or hovered, the target graphic untinted.
  m_isPointerInside = false;
  m_isPointerDown = false;
  m_currentState = SelectionState::Normal;
  if (Graphic* target = m_targetGraphic.Get()) {
    if (m_transition == SelectableTransition::ColorTint) {
      // White is the neutral tint, so the graphic shows its own colour while this component is
      // disabled.
      target->CrossFadeColor(Color::White(), 0.0f, true, true);
    } else if (m_transition == SelectableTransition::SpriteSwap) {
      if (Image* image = dynamic_cast<Image*>(target)) {
        image->SetOverrideSprite(nullptr);
      }
    }
  }
}

}  // namespace engine
