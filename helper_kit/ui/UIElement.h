#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "helper_kit/ui/FinalAction.h"
#include "helper_kit/ui/UILifeTime.h"

namespace helperkit {

/// Base of every piece of screen UI the UI manager opens and closes (windows, message boxes,
/// the consent window, the dimming background, the HUD). It sits on the root of an element
/// template; the manager instantiates the template under its element parent, names the object
/// after the template (`Construct`) and keeps the state below. Main thread only.
class UIElement : public engine::Component {
  PF_COMPONENT(UIElement, engine::Component)

 public:
  /// Made by the manager: interactable, not removed, disabling nothing; the object is named
  /// `name` (the template's name) and the lifetime, layer and uniqueness are stored.
  virtual void Construct(const std::string& name, UILifeTime lifeTime, int layer, bool isUnique);
  /// Sets the interactable switch of every button among the element's descendants (inactive
  /// ones included), then stores `interactable`.
  virtual void SetInteractable(bool interactable);
  /// Closes the element: DestroySelf destroys its object, DisableSelf deactivates it, None and
  /// Loop do nothing. Windows close with an animation instead.
  virtual void StartClose(FinalAction finalAction);

  /// When the element is destroyed automatically.
  UILifeTime GetLifeTime() const { return m_lifeTime; }
  void SetLifeTime(UILifeTime lifeTime) { m_lifeTime = lifeTime; }
  /// Removed through RemoveUIElement; the manager never hands out a removed element.
  bool GetRemoved() const { return m_removed; }
  void SetRemoved(bool removed) { m_removed = removed; }
  /// It made the elements below it non-interactable when it was shown.
  bool HasDisabledOthers() const { return m_hasDisabledOthers; }
  void SetHasDisabledOthers(bool disabled) { m_hasDisabledOthers = disabled; }
  /// Its layer: higher layers are drawn above and get the pointer first.
  int GetLayer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }
  /// The last value given to SetInteractable.
  bool GetInteractable() const { return m_interactable; }
  /// Playing its closing animation (windows).
  bool IsClosing() const { return m_isClosing; }
  void SetIsClosing(bool closing) { m_isClosing = closing; }
  /// Its child position at the start of the manager's last reordering.
  int GetPrevIndex() const { return m_prevIndex; }
  void SetPrevIndex(int index) { m_prevIndex = index; }
  /// Opened through ActivateUniqueUIElement: one instance per template, kept and reused.
  bool IsUnique() const { return m_isUnique; }
  void SetIsUnique(bool unique) { m_isUnique = unique; }

 protected:
  void SetInteractableFlag(bool interactable) { m_interactable = interactable; }

 private:
  UILifeTime m_lifeTime = UILifeTime::Permanent;
  bool m_removed = false;
  bool m_hasDisabledOthers = false;
  int m_layer = 0;
  bool m_interactable = true;
  bool m_isClosing = false;
  int m_prevIndex = 0;
  bool m_isUnique = false;
};

}  // namespace helperkit
