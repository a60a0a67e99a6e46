#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Graphic;
class Image;

/// How a Selectable shows its state on its target graphic.
enum class SelectableTransition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2 };
PF_ENUM(SelectableTransition, None, ColorTint, SpriteSwap)

/// The state a Selectable shows.
enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
PF_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

/// Base of the interactive UI elements (Button, Toggle): whether the element takes input, and
/// how its target graphic shows the state. The state is Disabled when not interactable, else
/// Pressed while a press that went down on it is held with the pointer over it, else Selected
/// when it is the event system's selection, else Highlighted while the pointer is over it, else
/// Normal. ColorTint fades the target graphic's tint (not its colour) to the state's colour
/// times `colorMultiplier` over `fadeDuration` real seconds; SpriteSwap shows the state's sprite
/// on a target Image. Without an authored target graphic the object's own graphic is used.
/// Main thread only.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  PF_COMPONENT(Selectable, Component)

 public:
  /// Its own switch and every enabled CanvasGroup above it (up to the first that ignores its
  /// parents) interactable.
  bool IsInteractable() const;
  /// Its own switch only.
  bool GetInteractableSelf() const { return m_interactable; }
  /// Sets its own switch; the state shows at once.
  void SetInteractable(bool interactable);
  SelectableTransition GetTransition() const { return m_transition; }
  void SetTransition(SelectableTransition transition);
  Graphic* GetTargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  /// The target graphic when it is an Image, else null.
  Image* GetImage() const;
  const ColorBlock& GetColors() const { return m_colors; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& GetSpriteState() const { return m_spriteState; }
  void SetSpriteState(const SpriteState& state);

  /// The state shown now.
  SelectionState GetCurrentSelectionState() const { return m_currentState; }
  /// Works the state out again and shows it (`instant`: without fading). Called when the
  /// selection or an enclosing CanvasGroup changes.
  void RefreshState(bool instant);
  /// Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Shows `state` on the target graphic. Derived elements may show more.
  virtual void DoStateTransition(SelectionState state, bool instant);
  /// Pressed and the pointer still over it.
  bool IsPressed() const;
  bool IsPointerInside() const { return m_isPointerInside; }

 private:
  SelectionState ComputeState() const;
  bool HasSelection() const;

  bool m_interactable = true;
  SelectableTransition m_transition = SelectableTransition::ColorTint;
  Ref<Graphic> m_targetGraphic;
  ColorBlock m_colors;
  SpriteState m_spriteState;

  bool m_isPointerInside = false;
  bool m_isPointerDown = false;
  SelectionState m_currentState = SelectionState::Normal;
};

}  // namespace engine
