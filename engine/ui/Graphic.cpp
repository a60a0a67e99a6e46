#include "engine/ui/Graphic.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(Graphic) {
  type.Field("m_color", &Graphic::m_color);
  type.Field("m_raycastTarget", &Graphic::m_raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(&GetTransform());
}

}  // namespace engine
