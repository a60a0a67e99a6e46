/*
 * Registers the component, which has no fields of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(RectMask2D) {}

}  // namespace engine
