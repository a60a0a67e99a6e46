/*
 * Registers the column layout component without adding fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(VerticalLayoutGroup) {}

}  // namespace engine
