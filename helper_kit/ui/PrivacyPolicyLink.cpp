/*
 * Registers a policy link's label and address with the content type builder.
 */
#include "helper_kit/ui/PrivacyPolicyLink.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(PrivacyPolicyLink) {
  type.Field("text", &PrivacyPolicyLink::text);
  type.Field("url", &PrivacyPolicyLink::url);
}

}  // namespace helperkit
