#pragma once

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace helperkit {

/// One sub-category tab of a shop window (UISkinUnlock::SubCategory), shared by all categories
/// and indexed by sub-category number. Its switches apply on top of the category's.
struct UISkinUnlockSubCategory {
  PF_RECORD(UISkinUnlockSubCategory)

 public:
  engine::Ref<engine::Button> button;
  bool unlockRandomEnabled = true;
  bool rvUnlockRandomEnabled = true;
  bool rvGetCoinsEnabled = true;
};

}  // namespace helperkit
