/*
 * Registers the component with no fields; its signals fill at run time.
 */
#include "helper_kit/TriggerEventForwarder.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_COMPONENT(TriggerEventForwarder) {}

}  // namespace helperkit
