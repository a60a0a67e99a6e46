/*
 * Binds each field of the category record to a text name through a member pointer, covering the
 * same eleven fields the struct declares; a field added to the struct gets no entry here by
 * itself.
 */
#include "helper_kit/skins/UISkinUnlockCategory.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/ui/UIScrollView.h"

namespace helperkit {

PF_DEFINE_RECORD(UISkinUnlockCategory) {
  type.Field("type", &UISkinUnlockCategory::type);
  type.Field("button", &UISkinUnlockCategory::button);
  type.Field("elementPrefab", &UISkinUnlockCategory::elementPrefab);
  type.Field("elementsParent", &UISkinUnlockCategory::elementsParent);
  type.Field("scrollViewObj", &UISkinUnlockCategory::scrollViewObj);
  // The header only forward-declares UIScrollView; its include in this file supplies the complete
  // type here.
  type.Field("customScrollView", &UISkinUnlockCategory::customScrollView);
  type.Field("imageEquippedSkin", &UISkinUnlockCategory::imageEquippedSkin);
  type.Field("numSubCategories", &UISkinUnlockCategory::numSubCategories);
  type.Field("unlockRandomEnabled", &UISkinUnlockCategory::unlockRandomEnabled);
  type.Field("rvUnlockRandomEnabled", &UISkinUnlockCategory::rvUnlockRandomEnabled);
  type.Field("rvGetCoinsEnabled", &UISkinUnlockCategory::rvGetCoinsEnabled);
}

}  // namespace helperkit
