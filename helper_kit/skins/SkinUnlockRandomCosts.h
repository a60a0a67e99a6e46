#pragma once

#include <vector>

#include "engine/content/Reflect.h"

namespace helperkit {

/// Prices of the random unlock of one skin category (authored on the skin system, one per
/// category).
struct SkinUnlockRandomCosts {
  PF_RECORD(SkinUnlockRandomCosts)

 public:
  /// Price of the next random unlock, by how many skins of the page (category and sub-category) the
  /// player owns already. One entry more than the largest page has skins covers a full page.
  std::vector<int> m_unlockRandomCosts;
  /// Surcharge by sub-category index; empty: none.
  std::vector<int> m_unlockRandomCostToAddBySubCategory;
};

}  // namespace helperkit
