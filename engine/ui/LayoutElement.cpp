/*
 * Describes the ignore flag and the size requests to the type system under their member names; the
 * inline accessors choose width or height by axis, and negative sizes mean unset.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(LayoutElement) {
  type.Field("m_ignoreLayout", &LayoutElement::m_ignoreLayout);
  type.Field("m_minWidth", &LayoutElement::m_minWidth);
  type.Field("m_minHeight", &LayoutElement::m_minHeight);
  type.Field("m_preferredWidth", &LayoutElement::m_preferredWidth);
  type.Field("m_preferredHeight", &LayoutElement::m_preferredHeight);
  type.Field("m_flexibleWidth", &LayoutElement::m_flexibleWidth);
  type.Field("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
}

}  // namespace engine
