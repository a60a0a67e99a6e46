/*
 * Registers the target object as an authored field.
 */
#include "game/ui/UIDebugToggle.h"

#include "engine/content/TypeBuilder.h"

namespace game {

PF_DEFINE_COMPONENT(UIDebugToggle) {
  type.Field("m_target", &UIDebugToggle::m_target);
}

}  // namespace game
