/*
 * Hands the three drag events on to an object outside this one, resolving the target afresh for
 * each event, so a changed override or parent takes effect even in the middle of a drag.
 */
#include "helper_kit/ui/UIPropagateEvents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/ExecuteEvents.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIPropagateEvents) {
  type.Field("m_propagateObjectOverride", &UIPropagateEvents::m_propagateObjectOverride);
}

engine::GameObject* UIPropagateEvents::Target() const {
  // The search starts at the parent, not here, because this component handles drags itself and
  // would find itself again. For the same reason an override must not lead back up to this object.
  // Without override or parent the target is null.
  if (engine::GameObject* target = m_propagateObjectOverride.Get()) {
    return target;
  }
  engine::Transform* parent = GetTransform().GetParent();
  return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void UIPropagateEvents::OnBeginDrag(engine::PointerEventData& eventData) {
  engine::ExecuteEvents::ExecuteHierarchy<engine::IBeginDragHandler>(Target(), eventData,
                                                                     &engine::IBeginDragHandler::OnBeginDrag);
}

void UIPropagateEvents::OnDrag(engine::PointerEventData& eventData) {
  engine::ExecuteEvents::ExecuteHierarchy<engine::IDragHandler>(Target(), eventData,
                                                                &engine::IDragHandler::OnDrag);
}

void UIPropagateEvents::OnEndDrag(engine::PointerEventData& eventData) {
  engine::ExecuteEvents::ExecuteHierarchy<engine::IEndDragHandler>(Target(), eventData,
                                                                   &engine::IEndDragHandler::OnEndDrag);
}

}  // namespace helperkit
