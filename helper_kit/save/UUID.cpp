/*
 * Registers the identifier field under the name that authored content uses.
 */
#include "helper_kit/save/UUID.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UUID) {
  type.Field("m_UUID", &UUID::m_UUID);
}

}  // namespace helperkit
