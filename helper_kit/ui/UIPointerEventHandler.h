#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"

namespace helperkit {

/// Reports pointer presses and releases on its UI element (the push button that charges while
/// held) and whether it is held now. Main thread only.
class UIPointerEventHandler : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
  PF_COMPONENT(UIPointerEventHandler, engine::Component)

 public:
  /// Raised on a press on the element / on its release. Subscribers pass themselves as owner.
  engine::Signal<engine::PointerEventData&>& OnPointerDownEvent() { return m_onPointerDown; }
  engine::Signal<engine::PointerEventData&>& OnPointerUpEvent() { return m_onPointerUp; }
  /// A press on the element is held (cleared when the component is disabled).
  bool IsHolding() const { return m_isHolding; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDisable() override { m_isHolding = false; }

 private:
  engine::Signal<engine::PointerEventData&> m_onPointerDown;
  engine::Signal<engine::PointerEventData&> m_onPointerUp;
  bool m_isHolding = false;
};

}  // namespace helperkit
