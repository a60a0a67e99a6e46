/*
 * Registers the component without authored fields, as it adds none.
 */
#include "helper_kit/ui/UIEmptyElement.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIEmptyElement) {}

}  // namespace helperkit
