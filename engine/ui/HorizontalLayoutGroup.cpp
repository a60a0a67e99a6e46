/*
 * Defines the component with an empty type description, since it adds no fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(HorizontalLayoutGroup) {}

}  // namespace engine
