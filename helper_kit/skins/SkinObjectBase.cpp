/*
 * Registers the abstract skin component, which has no authored fields of its own.
 */
#include "helper_kit/skins/SkinObjectBase.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SkinObjectBase) {}

}  // namespace helperkit
