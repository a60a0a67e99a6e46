/*
 * Binds the sub-category's tab button and three switches to text names; these are separate
 * literals, so renaming a member leaves its registered name unchanged.
 */
#include "helper_kit/skins/UISkinUnlockSubCategory.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(UISkinUnlockSubCategory) {
  type.Field("button", &UISkinUnlockSubCategory::button);
  type.Field("unlockRandomEnabled", &UISkinUnlockSubCategory::unlockRandomEnabled);
  type.Field("rvUnlockRandomEnabled", &UISkinUnlockSubCategory::rvUnlockRandomEnabled);
  type.Field("rvGetCoinsEnabled", &UISkinUnlockSubCategory::rvGetCoinsEnabled);
}

}  // namespace helperkit
