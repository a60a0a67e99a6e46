/*
 * Registers the card list and picks by remainder: with three cards, number 4 gives the second.
 */
#include "ads/AdHouseCardTable.h"

#include "engine/content/TypeBuilder.h"

namespace ads {

PF_DEFINE_DATA_ASSET(AdHouseCardTable) {
  type.Field("m_cards", &AdHouseCardTable::m_cards);
}

const AdHouseCard* AdHouseCardTable::CardFor(unsigned number) const {
  // A remainder by zero is undefined, so an empty table is answered first.
  if (m_cards.empty()) {
    return nullptr;
  }
  return &m_cards[number % m_cards.size()];
}

}  // namespace ads
