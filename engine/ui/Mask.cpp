/*
 * Registers the mask component and its one field by name.
 */
#include "engine/ui/Mask.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(Mask) {
  type.Field("m_showMaskGraphic", &Mask::m_showMaskGraphic);
}

}  // namespace engine
