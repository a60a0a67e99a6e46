#pragma once

#include <vector>

#include "ads/AdHouseCard.h"
#include "engine/content/DataAsset.h"

namespace ads {

/// The house advertisements the simulated ad windows take turns to show, authored as
/// `ads/house_cards` (`{"type": "AdHouseCardTable", "m_cards": [...]}`, written by
/// tools/make_house_cards.py).
class AdHouseCardTable final : public engine::DataAsset {
  PF_DATA_ASSET(AdHouseCardTable, engine::DataAsset)

 public:
  /// The card for the `number`-th advertisement of a run (0 first): the cards in turn, starting
  /// again after the last. Null when there are none.
  const AdHouseCard* CardFor(unsigned number) const;

  std::vector<AdHouseCard> m_cards;
};

}  // namespace ads
