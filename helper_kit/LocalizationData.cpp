/*
 * Registers the entry list under the field name used in authored assets.
 */
#include "helper_kit/LocalizationData.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_DATA_ASSET(LocalizationData) {
  type.Field("localizedStrings", &LocalizationData::localizedStrings);
}

}  // namespace helperkit
