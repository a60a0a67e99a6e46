#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// Layout of one category of the skin shop (UISkinUnlock::CategoryType).
enum class UISkinUnlockCategoryType : int32_t {
  /// A horizontally scrolling strip; the skin in its middle is the selection, which the window's
  /// own buy, advertisement and equip buttons act on, with the three-dimensional preview.
  HorizontalScroll = 0,
  /// A grid; a click on a tile buys it (when for coins and affordable) and equips it.
  GridClick = 1,
};
PF_ENUM(UISkinUnlockCategoryType, HorizontalScroll, GridClick)

}  // namespace helperkit
