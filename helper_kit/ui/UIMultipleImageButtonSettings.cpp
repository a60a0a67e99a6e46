/*
 * Registers the three fade switches by name with the type builder, so the defaults in the class
 * hold wherever nothing sets them.
 */
#include "helper_kit/ui/UIMultipleImageButtonSettings.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIMultipleImageButtonSettings) {
  type.Field("m_ignoreButtonSelfImage", &UIMultipleImageButtonSettings::m_ignoreButtonSelfImage);
  type.Field("m_findChildren", &UIMultipleImageButtonSettings::m_findChildren);
  type.Field("m_fadeTexts", &UIMultipleImageButtonSettings::m_fadeTexts);
}

}  // namespace helperkit
