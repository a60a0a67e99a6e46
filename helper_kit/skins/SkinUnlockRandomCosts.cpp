/*
 * Registers the two price lists of a category's random unlock under the field names that authored
 * content uses.
 */
#include "helper_kit/skins/SkinUnlockRandomCosts.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(SkinUnlockRandomCosts) {
  type.Field("m_unlockRandomCosts", &SkinUnlockRandomCosts::m_unlockRandomCosts);
  type.Field("m_unlockRandomCostToAddBySubCategory",
             &SkinUnlockRandomCosts::m_unlockRandomCostToAddBySubCategory);
}

}  // namespace helperkit
