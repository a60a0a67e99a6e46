#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace helperkit {

/// Passes drags on its element up to `m_propagateObjectOverride`, or else its parent, and from
/// there to the first object upwards that handles them: a drag that starts on a button inside a
/// scroll view still scrolls it. Main thread only.
class UIPropagateEvents : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
  PF_COMPONENT(UIPropagateEvents, engine::Component)

 public:
  /// Authored, optional: where the drags go instead of the parent.
  engine::Ref<engine::GameObject> m_propagateObjectOverride;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  engine::GameObject* Target() const;
};

}  // namespace helperkit
