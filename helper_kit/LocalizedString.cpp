/*
 * Registers the key and value fields under their names in authored data.
 */
#include "helper_kit/LocalizedString.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(LocalizedString) {
  type.Field("key", &LocalizedString::key);
  type.Field("value", &LocalizedString::value);
}

}  // namespace helperkit
