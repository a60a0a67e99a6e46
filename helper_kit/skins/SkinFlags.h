#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// The routes by which a skin becomes the player's; a skin may carry several. Content writes a
/// set as an array of member names (["BuyWithCoins", "WatchRV"]).
enum class SkinFlags : std::int32_t {
  /// No route of its own: the skin can still come from a random unlock or a reward.
  None = 0,
  /// Can be bought for the skin's `m_costCoins`.
  BuyWithCoins = 1,
  /// Can be unlocked with rewarded advertisements (`GetRVWatchCount` of them).
  WatchRV = 4,
  /// Unlocked by following the skin's outside link.
  SpecialPopup1 = 8,
  /// The premium skin: unlocked for every player at start.
  SpecialPopup2 = 16,
  /// Reserved for a special route; such a skin is never picked by a random unlock.
  SpecialPopup3 = 32
};
PF_ENUM(SkinFlags, None, BuyWithCoins, WatchRV, SpecialPopup1, SpecialPopup2, SpecialPopup3)
PF_ENUM_FLAGS(SkinFlags)

/// The union of two flag sets.
constexpr SkinFlags operator|(SkinFlags a, SkinFlags b) {
  return static_cast<SkinFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace helperkit
