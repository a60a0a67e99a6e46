/*
 * Registers the card's picture, name and line under the names content refers to.
 */
#include "ads/AdHouseCard.h"

#include "engine/content/TypeBuilder.h"

namespace ads {

PF_DEFINE_RECORD(AdHouseCard) {
  type.Field("m_picture", &AdHouseCard::m_picture);
  type.Field("m_name", &AdHouseCard::m_name);
  type.Field("m_line", &AdHouseCard::m_line);
}

}  // namespace ads
